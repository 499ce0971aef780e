#pragma once
// Drive C: as one host folder. The program names its files by absolute drive paths
// ("c:\twdemo\wv\A.wav", "C:/twdemo/wd/wd2.ddt", any letter case, either slash); every
// component is looked up without regard to letter case, and a new file reuses a name that
// differs only in case. A path that would leave the folder is refused.

#include <QString>
#include <optional>

#include "platform/SafeFile.h"

namespace bs {

class DriveC {
  public:
    DriveC(QString root, QString programDir);

    // A relative root is taken from the current folder now, once: the program changes its
    // current folder later.
    // The folder: $BRAINSPROUT_DRIVE_C, else $XDG_DATA_HOME/brainsprout/drive_c, else
    // ~/.local/share/brainsprout/drive_c.
    static QString defaultRoot();

    const QString& root() const { return root_; }
    const QString& programDir() const { return programDir_; }

    // The host path of a drive path, existing components matched case-insensitively;
    // missing trailing components are kept as written. nullopt for a path that is not on
    // drive C: or climbs out of it.
    std::optional<QString> resolve(const QString& drivePath) const;
    // A program file "c:\twdemo\brsprout1.exe" is the executable "brsprout1" beside the
    // running program.
    QString programPath(const QString& drivePath) const;

    // As resolve, for a file about to be written, replaced or deleted: nullopt also when the
    // file or a folder on its way is a link, or a chain of links, that leads out of the drive
    // folder (a look ahead, for a clear message: the write itself is opened beneath() too).
    std::optional<QString> resolveForWrite(const QString& drivePath) const;
    // Why resolveForWrite refuses a path: a path not on drive C:, or beneathCause's words.
    QString refusal(const QString& drivePath) const;
    // The drive folder, beneath which every file of the program is written.
    Beneath beneath() const { return Beneath(root_); }

    bool exists(const QString& drivePath) const;

  private:
    QString root_;
    QString programDir_;
};

}  // namespace bs
