#pragma once
// The tools that edit a word list on disk: add a word to MY Database, delete a word, clear
// MY Database, sort alphabetically, sort by length and mix.
//
// A rebuilt list is made in the scratch list "wc.ddt" (its words set free, then the new
// words written in from record 1; each record keeps the rest of its bytes) and "wc.ddt" is
// then copied over the database. The new bytes of every file are worked out in memory
// first and each file is replaced whole (temporary file, flushed, renamed), so a failure at
// any step leaves every database as it was, byte for byte, and comes back as a message that
// says what failed. Nothing is reported as done that was not.

#include <QByteArray>
#include <QString>
#include <functional>
#include <random>

#include "shell/WordFile.h"

namespace bs {

// The databaseNumber of MY Database ("wd5.ddt"); 1 and 2 are Database 1 and 2.
inline constexpr int kMyDatabaseNumber = 5;

// The word that can never be deleted: every database made at the first start holds it.
inline const QString kProtectedWord = QStringLiteral("CLOWN");

enum class AddOutcome {
    Added,         // written into the first free record of MY Database
    AlreadyThere,  // MY Database holds the same 12-character field
    Full,          // records 1 to 998 all hold other words; nothing written
    Failed,        // nothing written; see failure
};

struct AddResult {
    AddOutcome outcome = AddOutcome::Failed;
    QString word;     // the 12-character field that was to be added
    int record = 0;   // where it went (Added)
    QString failure;  // what failed (Failed)
};

enum class DeleteOutcome {
    Refused,         // the protected word: nothing deleted
    FromMyDatabase,  // the current database is MY Database: removed there, media kept
    FromDatabase,    // removed from Database 1 or 2 (and from MY Database if there), media gone
    NotInDatabase,   // the current database no longer holds the word
    Failed,          // nothing changed; see failure
};

struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::Failed;
    // Failed: what failed. FromDatabase and NotInDatabase: the media files that could not
    // be deleted, if any (the lists are changed all the same).
    QString failure;
};

class ListTools {
  public:
    explicit ListTools(const WordFiles& files);

    // How a whole file is replaced (by its host path, beneath the drive folder) and how a
    // file of the drive is removed (by its drive path). Tests put failing ones here.
    std::function<QString(const QString& hostPath, const QByteArray& bytes)> writeWhole;
    std::function<bool(const QString& drivePath)> removeFile;

    // Copies record `record` of the current database into the first free record of MY
    // Database (never record 999), unless MY Database holds that field already.
    AddResult addToMyDatabase(int databaseNumber, int record) const;
    // The empty template "wd4.ddt" over "wd5.ddt". Empty on success, else what failed.
    QString clearMyDatabase() const;
    // Deletes the word `text` (a trimmed word) from MY Database, then from the current
    // database if that is Database 1 or 2, and then that word's picture, recording and
    // video (never those of a word of MY Database alone).
    DeleteResult deleteWord(int databaseNumber, const QString& text) const;
    // Empty on success, else what failed.
    QString sortAlphabetically(int databaseNumber) const;
    QString sortByLength(int databaseNumber) const;
    QString mix(int databaseNumber);

    // The mix's generator, seeded once from the clock; tests seed it.
    std::mt19937& random() { return random_; }

    // Deletes the files of a word's picture, recording and video: exactly its own names in
    // any letter case, regular files only. A word that is no plain name deletes nothing.
    // Empty when every such file went, else the names that stayed.
    QString deleteWordMedia(const QString& text) const;

  private:
    const WordFiles& files_;
    std::mt19937 random_;
};

}  // namespace bs
