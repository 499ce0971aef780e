#pragma once
// Every recording of the install folder that the main program names, with what it says or
// plays: one list. The demo tool makes the folder's recordings from it, and a test holds
// the program's own code to it (a recording the code names must be in this list).
//
// The story pages and their recordings (folder "st") come with the story reader, and the
// words' own recordings ("av") with the word lists; neither is listed here.

#include <QString>
#include <vector>

namespace bs {

enum class RecordingKind {
    Voice,       // spoken words
    SungLetter,  // a letter's name sung on its note of the alphabet song
    Song,        // the whole alphabet song, made from the sung pieces
    Note,        // one piano note of the song's tune
    Tune,        // the whole tune, made from the piano notes
    Silence,     // the short silent recording that cuts the sound
    Effect,      // a sound effect: "twang low", "twang high", "twang double", "pop", "harp"
    Fanfare,     // a short fanfare, then spoken words
};

// A note of the alphabet song: its pitch and how many beats it lasts.
struct TuneNote {
    double hz = 0;
    int beats = 1;
};

struct Recording {
    QString path;  // the drive path as the program names it
    RecordingKind kind;
    QString says;     // the words spoken or sung; the effect's name for an Effect
    TuneNote note{};  // SungLetter and Note
};

// The whole inventory, one entry a file (file names are looked up without regard to case).
const std::vector<Recording>& recordings();

// A drive path in the one form used to compare paths: lower case, forward slashes, without
// the drive ("twdemo/wv/a.wav").
QString comparablePath(const QString& drivePath);
// The inventory entry of a drive path, in any spelling; nullptr when it is not listed.
const Recording* findRecording(const QString& drivePath);

// The Z recordings: the letter is "zee" in US English and "zed" in UK English, chosen by
// the accent letter of the word list ('A' US, 'E' UK). Each use names its pair of files in
// its own letter case (the names are the same files; paths are compared without regard
// to case).
enum class ZUse {
    Sample,       // the help screen's sample of the chosen accent: "fz" / "fze"
    Name,         // the plain letter name: "Z" / "Ze"
    Sung,         // the letter sung on its note of the alphabet song: "ts/sz" / "ts/sze"
    TypedKey,     // the Z key of Random Letters and the typing test: "FZ.WAV" / "FZe.WAV"
    SpokenUpper,  // the upper-case spoken screens: "FZ" / "FZe"
    AutoLower,    // the automatic lower-case spoken alphabet: "Fz" / "Fze"
    BoardLower,   // the lower-case spoken letter board: "Fz" / "fze"
};
inline constexpr ZUse kZUses[] = {ZUse::Sample,    ZUse::Name,        ZUse::Sung,
                                  ZUse::TypedKey,  ZUse::SpokenUpper, ZUse::AutoLower,
                                  ZUse::BoardLower};
// The drive path of the Z recording for the accent letter and use; "" for any accent
// letter but 'A' and 'E' (no setting: no Z recording).
QString zRecording(char accentLetter, ZUse use);
inline QString zRecording(QChar accentLetter, ZUse use) {
    return zRecording(accentLetter.toLatin1(), use);
}

// The alphabet song's tune as the melody boards play it: the piano note recording of a
// letter, "c:/twdemo/wv/CCC.wav" for A. The long notes ("CLx") are the held ones.
QString melodyNote(QChar letter);

// One sung piece of the song, in the order it is sung: the 26 letters (Z in US English),
// then the closing line. `path` is empty for the closing words, which have no file of
// their own; `notePath` is the piano note the tune plays for it.
struct SongPiece {
    QString path;
    QString says;
    TuneNote note;
    QString notePath;
};
std::vector<SongPiece> alphabetSong();
// Seconds per beat of the song and of its tune.
inline constexpr double kSongBeatSeconds = 0.55;

}  // namespace bs
