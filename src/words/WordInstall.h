#pragma once
// Installing a word the user has created: the tests a word must pass, its look-up in both
// databases, and the install itself (the word as the first word of its database, the old
// words after it, and its picture, recording and video copied into the word media folder).
// Plain file work, no window: the create-words screen drives it.

#include <QString>
#include <optional>
#include <vector>

#include "platform/UserFiles.h"
#include "shell/WordFile.h"

namespace bs {

class DriveC;

namespace create {

// What was chosen in a file stage of the wizard: nothing, a supplied template (1, 2, 3 or
// the sample 12) or a file of the user's own (11, with its host path).
inline constexpr int kNothing = 0;
inline constexpr int kUserFile = 11;
inline constexpr int kSample = 12;

struct MediaChoice {
    int choice = kNothing;
    QString userFile;  // host path, for kUserFile
};

struct CreateChoices {
    MediaChoice picture, sound, video;
};

// The supplied file a template choice stands for (a drive path), or nothing for choice 0,
// a user's file, or a choice the stage does not offer.
std::optional<QString> templateFile(MediaKind kind, int choice);

// A refused word: its first `prefix` characters (0: the whole word) equal the entry, letter
// case significant. Each entry is listed in capitals and in small letters.
struct RefusedWord {
    int prefix;
    const char* entry;
};
extern const RefusedWord kRefusedWords[16];

// The test of the Create button: 2 to 12 characters and not refused.
bool wordPasses(const QString& typed);

// The test again before anything is written, whatever reached the word box (a paste does
// not pass the key filter): letters A to Z only, 2 to 12 of them, not refused. The word in
// capitals, or nothing.
std::optional<QString> wordToInstall(const QString& typed);

// The database (1 or 2) whose records 1 to 998 hold the 12-character word, Database 1
// looked at first; 0 when neither does.
int findWord(const WordFiles& files, const QString& paddedWord);

// Record 998 of a database holds a word: the database has 998 words and takes no more.
bool databaseFull(const WordFiles& files, const QString& path);

// The rebuilt database: the scratch list's records with every word cleared, the new word
// in record 1 and the words of the old database after it in their order, free slots left
// out. When `accent` is given every record carries it (Database 1 keeps its US/UK setting).
QByteArray withWordFirst(const QByteArray& scratch, const QByteArray& database,
                         const QString& paddedWord, std::optional<QChar> accent);

// What an install or a media replacement came to.
struct Outcome {
    bool ok = true;
    bool diskFull = false;
    QString message;  // what failed
};

// The word file of a target database (1 or 2).
QString databaseFile(int target);

class WordInstaller {
  public:
    WordInstaller(const DriveC& drive, const WordFiles& files) : drive_(drive), files_(files) {}

    // Installs a word (in capitals) into the target database with the chosen media. The
    // media are copied to temporary files first; only when every copy is complete are they
    // renamed into place, and then the database is rebuilt, in one replace. A failure leaves
    // the word files as they were and none of the word's new media behind, and so does an
    // install cut short (the next start removes what it placed: markInstall). Nothing is
    // written through a link out of the drive folder.
    Outcome install(const QString& word, int target, const CreateChoices& choices) const;
    // Copies the chosen media over those of a word that exists; no word file changes.
    Outcome replaceMedia(const QString& word, const CreateChoices& choices) const;

  private:
    struct Staged {
        TempFile temp;
        QString name;
    };
    Outcome stage(const QString& word, const CreateChoices& choices,
                  std::vector<Staged>& staged) const;
    // Renames the staged copies into place; `placed` gets the host paths put in place.
    Outcome putInPlace(std::vector<Staged>& staged, std::vector<QString>* placed = nullptr) const;
    Outcome rebuild(const QString& word, int target) const;

    const DriveC& drive_;
    const WordFiles& files_;
};

}  // namespace create
}  // namespace bs
