#pragma once
// The user's own folders, as the create-words screen sees them: folders and files listed
// for the choosers, and files read to be copied into the word media folder. Every look at a
// user's folder goes through here, so only regular files are ever listed or read: a FIFO
// would block the program for good, a device could be endless, and a link may lead anywhere.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/SafeFile.h"

namespace bs {

// The largest file a user may give a word (a picture, recording or clip of a few minutes
// is far smaller; anything larger is surely a mistake and would fill the disk).
inline constexpr qint64 kMaxUserFileBytes = 500LL * 1024 * 1024;

// Whether a folder can be listed: Open; there but not for this user: Closed; missing, or
// on a device that does not answer: Gone.
enum class FolderAccess { Open, Closed, Gone };
FolderAccess folderAccess(const QString& hostFolder);
// Whether a folder can be made the current one: there, and this user may list and enter it.
bool canEnterFolder(const QString& hostFolder);

// The sub-folders of a folder (links to folders included), sorted without regard to case.
QStringList listFolders(const QString& hostFolder);

// The regular files of a folder whose names match any of the patterns ("*.jpg;*.bmp;*.gif"),
// letters of any case, sorted without regard to case.
QStringList listFiles(const QString& hostFolder, const QString& patterns);

// A file copied to a temporary file of its own in a folder, ready to be renamed into place.
struct StagedCopy {
    TempFile temp;  // not ok() when the copy failed (nothing is left behind)
    QString error;  // what failed, naming the file
    bool diskFull = false;
};

// Copies a regular file of at most kMaxUserFileBytes into a new temporary file in
// hostFolder, a folder beneath the drive folder (held locked, so that no starting copy of
// the program takes it for a leftover). The temporary file is flushed to disk before it is
// reported ready.
StagedCopy stageCopy(const QString& sourceHost, const Beneath& drive, const QString& hostFolder);

// Renames a staged file into place as `name` in its folder, replacing the file of that name
// and removing any other file whose name differs from it only in letter case, so that every
// reader finds the new file. Empty on success, else what failed (the staged file is then
// gone).
QString renameIntoPlace(TempFile& temp, const QString& name);

}  // namespace bs
