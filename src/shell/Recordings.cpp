/*
 * Builds the catalogue of every recording the program plays, each with its kind and, for voices,
 * what it says. It also builds the alphabet song as pieces with their piano notes. recordings()
 * builds the list once, on first use. findRecording looks a drive path up in a hash built once
 * from that list, with both sides reduced by comparablePath so that case, slash direction and
 * drive letter do not matter. melodyNote and alphabetSong share kMelody, so a letter's note is the
 * same on the melody boards and in the song.
 */
#include "shell/Recordings.h"

#include <QHash>
#include <array>

#include "shell/Conventions.h"
#include "shell/SoundChannel.h"
#include "shell/WordFile.h"

namespace bs {

namespace {

// Pitches in hertz of C, D, E, F, G and A of the octave starting at middle C.
constexpr double kC4 = 261.63, kD4 = 293.66, kE4 = 329.63, kF4 = 349.23, kG4 = 392.00, kA4 = 440.00;

// A piano note's name, which is also its file stem in the wv folder, and its pitch and length in
// beats.
struct NoteDef {
    const char* name;
    TuneNote note;
};
// The eleven piano notes: the "L" notes are the held notes of the tune (two beats), at the
// same pitch as their short twins.
const std::array<NoteDef, 11> kNotes{{{"CCC", {kC4, 1}},
                                      {"CDD", {kD4, 1}},
                                      {"CEE", {kE4, 1}},
                                      {"CFF", {kF4, 1}},
                                      {"CGG", {kG4, 1}},
                                      {"CAA", {kA4, 1}},
                                      {"CLC", {kC4, 2}},
                                      {"CLD", {kD4, 2}},
                                      {"CLE", {kE4, 2}},
                                      {"CLF", {kF4, 2}},
                                      {"CLG", {kG4, 2}}}};

// The tune of the alphabet song, one piano note a letter, as the melody boards play it.
// M is CCC and O is CEE, unlike their neighbours L and N.
// clang-format off
const std::array<const char*, 26> kMelody{
    "CCC", "CCC", "CGG", "CGG", "CAA", "CAA", "CLG",  // A-G
    "CFF", "CFF", "CEE", "CEE", "CDD", "CCC", "CDD",  // H-N
    "CEE", "CLC", "CGG", "CGG", "CLF", "CEE", "CEE",  // O-U
    "CLD", "CLG", "CLF", "CLE", "CLD"};               // V-Z
// clang-format on

// The closing line of the song, one syllable a note; its words are the finale's captions.
const std::array<std::pair<const char*, const char*>, 14> kClosing{{{"now", "CCC"},
                                                                    {"you", "CCC"},
                                                                    {"know", "CGG"},
                                                                    {"your", "CGG"},
                                                                    {"A", "CAA"},
                                                                    {"B", "CAA"},
                                                                    {"C", "CLG"},
                                                                    {"won't", "CFF"},
                                                                    {"you", "CFF"},
                                                                    {"come", "CEE"},
                                                                    {"and", "CEE"},
                                                                    {"sing", "CDD"},
                                                                    {"with", "CDD"},
                                                                    {"me", "CLC"}}};

// What the wrong-key voices 1..13 and the praise voices 1..19 say, in their order.
const std::array<const char*, kWrongKeySoundCount> kWrongSays{"Ouch!",
                                                              "Oops!",
                                                              "Oh boy!",
                                                              "Oh no!",
                                                              "Let's try again!",
                                                              "You can do it!",
                                                              "Let's do it together!",
                                                              "I need help!",
                                                              "I want my mum!",
                                                              "Excuse me!",
                                                              "Youch!",
                                                              "Yuck!",
                                                              "Keep trying!"};
const std::array<const char*, kPraiseSoundCount> kPraiseSays{
    "Very good!",      "Well done!",    "Wonderful!",        "You're the best!", "Excellent work!",
    "Fantastic!",      "Good work!",    "Good, keep it up!", "Cool cat!",        "Cool dude!",
    "Great spelling!", "I love it!",    "Nice work!",        "That's it!",       "Great work!",
    "I love you!",     "That's right!", "Nice try!",         "That's the way!"};

// A linear scan of the eleven notes; an unknown name gives a default TuneNote.
TuneNote noteOf(const QString& name) {
    for (const NoteDef& n : kNotes)
        if (name == QLatin1String(n.name)) return n.note;
    return {};
}

// Worked: "CLG" gives "c:/twdemo/wv/CLG.wav".
QString notePath(const char* name) {
    return QStringLiteral("c:/twdemo/wv/") + name + QStringLiteral(".wav");
}

// Assembles the catalogue in groups. If a path were listed twice, findRecording's index would keep
// only the later entry, since QHash::insert replaces an existing key.
std::vector<Recording> build() {
    std::vector<Recording> out;
    auto voice = [&](const QString& path, const QString& says) {
        out.push_back({path, RecordingKind::Voice, says, {}});
    };

    // Letter voices and the two Z pairs that are spoken.
    for (char c = 'A'; c <= 'Y'; ++c)
        voice(QStringLiteral("c:/twdemo/wv/%1.wav").arg(c), QString(c));
    // Z stands apart from the letter loop (A to Y) because its voice depends on the accent. The US
    // and UK recordings of both the sample and the name use are listed, saying "zee" and "zed".
    voice(zRecording('A', ZUse::Sample), "zee");
    voice(zRecording('E', ZUse::Sample), "zed");
    voice(zRecording('A', ZUse::Name), "zee");
    voice(zRecording('E', ZUse::Name), "zed");

    // Number voices.
    for (int n = 0; n <= 30; ++n)
        voice(QStringLiteral("c:/twdemo/wv/L%1.wav").arg(n), QString::number(n));

    // Wrong-key and praise voices ("ono.wav" and "oops.wav" are two of them).
    for (int n = 1; n <= kWrongKeySoundCount; ++n)
        voice(wrongKeySound(n), kWrongSays[size_t(n - 1)]);
    // As in the wrong-key loop above, voice n pairs the path from Conventions with the text at
    // index n-1, so both tables must keep the same order; n = 19 gives the last praise voice,
    // "That's the way!".
    for (int n = 1; n <= kPraiseSoundCount; ++n) voice(praiseSound(n), kPraiseSays[size_t(n - 1)]);

    // Switch sounds.
    voice("c:\\twdemo\\wv\\upperon.wav", "Upper case is on.");
    voice("c:\\twdemo\\wv\\loweron.wav", "Lower case is on.");
    voice("c:\\twdemo\\wv\\friendson.wav", "Friends are on.");
    voice("c:\\twdemo\\wv\\friendsoff.wav", "Friends are off.");
    voice("c:\\twdemo\\wv\\videon.wav", "Video is on.");
    voice("c:\\twdemo\\wv\\videoff.wav", "Video is off.");

    // Prompts.
    voice("c:/twdemo/wv/Helpnum1.wav", "Type in any number.");
    voice("c:/twdemo/wv/Helpnum2.wav", "Press enter to start counting.");
    voice("c:/twdemo/wv/Helplet1.wav", "Type in the letters in alphabetical order.");
    voice("c:/twdemo/wv/Helplet2.wav", "Type in any letter.");
    // Some paths here use backslashes and others forward slashes; comparablePath makes both
    // spellings look up alike.
    voice("c:\\twdemo\\wv\\typein.wav", "Type in the letter.");

    // Piano notes, sung letters, the song and its tune.
    for (const NoteDef& n : kNotes)
        out.push_back({notePath(n.name), RecordingKind::Note, n.name, n.note});
    // Pieces with an empty path are the closing-line syllables, which carry no recording path, so
    // they are left out of the catalogue.
    for (const SongPiece& piece : alphabetSong())
        if (!piece.path.isEmpty())
            out.push_back({piece.path, RecordingKind::SungLetter, piece.says, piece.note});
    // alphabetSong sings the US Z ("zee"), so the UK sung Z is added here by hand with the same
    // note, kMelody[25], the note of Z.
    out.push_back(
        {zRecording('E', ZUse::Sung), RecordingKind::SungLetter, "zed", noteOf(kMelody[25])});
    out.push_back({"c:/twdemo/ts/abc.wav", RecordingKind::Song, {}, {}});
    out.push_back({"c:/twdemo/ts/abcplay.wav", RecordingKind::Tune, {}, {}});

    // Silence and effects.
    out.push_back({SoundChannel::kBlank, RecordingKind::Silence, {}, {}});
    out.push_back({"c:\\twdemo\\wv\\twang2.wav", RecordingKind::Effect, "twang low", {}});
    out.push_back({"c:\\twdemo\\wv\\twang4.wav", RecordingKind::Effect, "twang high", {}});
    out.push_back({"c:\\twdemo\\wv\\TWANG6.wav", RecordingKind::Effect, "twang double", {}});
    out.push_back({"c:\\twdemo\\gf\\award.wav",
                   RecordingKind::Fanfare,
                   "Well done! You know your A B C!",
                   {}});

    // The create-words wizard's confirmation and sound templates.
    voice("c:\\twdemo\\wd\\name.wav", "Great choice!");
    voice("c:\\twdemo\\wd\\sample.wav", "girl");
    out.push_back({"c:\\twdemo\\wd\\pop.wav", RecordingKind::Effect, "pop", {}});
    out.push_back({"c:\\twdemo\\wd\\harp.wav", RecordingKind::Effect, "harp", {}});
    return out;
}

}  // namespace

// Any letter other than 'A' (US) or 'E' (UK) gives an empty path, which callers such as the help
// screen test before playing. The table is indexed by int(use), in the order the row comments
// name, with the US path in column 0 and the UK path in column 1; for example, Name with 'E' gives
// "c:/twdemo/wv/Ze.wav".
QString zRecording(char accentLetter, ZUse use) {
    const bool us = accentLetter == 'A';
    if (!us && accentLetter != 'E') return {};
    const char* const pair[][2] = {
        {"c:/twdemo/wv/fz.wav", "c:/twdemo/wv/fze.wav"},  // Sample
        {"c:/twdemo/wv/Z.wav", "c:/twdemo/wv/Ze.wav"},    // Name
        {"c:/twdemo/ts/sz.wav", "c:/twdemo/ts/sze.wav"},  // Sung
        {"c:/twdemo/wv/FZ.WAV", "c:/twdemo/wv/FZe.WAV"},  // TypedKey
        {"c:/twdemo/wv/FZ.wav", "c:/twdemo/wv/FZe.wav"},  // SpokenUpper
        {"c:/twdemo/wv/Fz.wav", "c:/twdemo/wv/Fze.wav"},  // AutoLower
        {"c:/twdemo/wv/Fz.wav", "c:/twdemo/wv/fze.wav"},  // BoardLower
    };
    return QString::fromLatin1(pair[int(use)][us ? 0 : 1]);
}

// A function-local static is built on the first call and is thread-safe to initialise. It is never
// changed after that, so pointers into it stay valid for the life of the program.
const std::vector<Recording>& recordings() {
    static const std::vector<Recording> all = build();
    return all;
}

// Worked: "C:\twdemo\WV\Ouch.wav" becomes "twdemo/wv/ouch.wav". The path is lowercased,
// backslashes become slashes, the drive letter and colon are dropped, and then leading slashes are
// removed. A path without a drive letter only loses its leading slashes.
QString comparablePath(const QString& drivePath) {
    QString p = drivePath.toLower();
    p.replace('\\', '/');
    if (p.size() >= 2 && p[1] == ':') p = p.mid(2);
    while (p.startsWith('/')) p.remove(0, 1);
    return p;
}

// The index is built on the first lookup and holds pointers into the static list from
// recordings(). A path not in the catalogue gives nullptr.
const Recording* findRecording(const QString& drivePath) {
    static const QHash<QString, const Recording*> index = [] {
        QHash<QString, const Recording*> h;
        for (const Recording& r : recordings()) h.insert(comparablePath(r.path), &r);
        return h;
    }();
    return index.value(comparablePath(drivePath), nullptr);
}

// Case is ignored: 'm' and 'M' both give index 12, whose entry is "CCC", so the path is
// "c:/twdemo/wv/CCC.wav". Any character outside A to Z, digits included, gives an empty string.
QString melodyNote(QChar letter) {
    const int i = letter.toUpper().unicode() - 'A';
    if (i < 0 || i >= 26) return {};
    return notePath(kMelody[size_t(i)]);
}

// Produces 40 pieces in singing order: the sung letters A to Y from the ts folder, then the US
// sung Z, then the fourteen closing syllables with no path. Each piece carries its note both as a
// TuneNote and as the piano note's path, taken from kMelody for letters and from kClosing for
// syllables.
std::vector<SongPiece> alphabetSong() {
    std::vector<SongPiece> out;
    for (char c = 'a'; c <= 'y'; ++c)
        out.push_back({QStringLiteral("c:/twdemo/ts/s%1.wav").arg(c), QString(c).toUpper(),
                       noteOf(kMelody[size_t(c - 'a')]), notePath(kMelody[size_t(c - 'a')])});
    out.push_back({zRecording('A', ZUse::Sung), "zee", noteOf(kMelody[25]), notePath(kMelody[25])});
    for (const auto& [word, note] : kClosing)
        out.push_back({{}, word, noteOf(note), notePath(note)});
    return out;
}

}  // namespace bs
