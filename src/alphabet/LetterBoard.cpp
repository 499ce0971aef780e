#include "alphabet/LetterBoard.h"

#include "layouts/LetterBoardDesigns.h"
#include "shell/App.h"
#include "shell/Conventions.h"

namespace bs {

namespace {

using K = AlphabetKind;

const std::vector<BoardRow> kRows{
    // name, kind, upper case, twin, companion, design Err, hides Help in the finale, spoken Z files
    // (spoken kinds)
    {"frmABCabcu", K::Spoken, true, "frmABCabcL", "frmABCabcUA", "2", false, ZUse::SpokenUpper},
    {"frmABCabcL", K::Spoken, false, "frmABCabcu", "frmABCabcLA", "1", false, ZUse::BoardLower},
    {"frmABCabcsU", K::Sung, true, "frmABCabcsL", "frmABCabcsUA", "3", false, ZUse::SpokenUpper},
    {"frmABCabcsL", K::Sung, false, "frmABCabcsU", "frmABCabcsLA", "4", true, ZUse::SpokenUpper},
    {"frmABCabcmU", K::Melody, true, "frmABCabcmL", "frmABCabcmUA", "5", true, ZUse::SpokenUpper},
    {"frmABCabcmL", K::Melody, false, "frmABCabcmU", "frmABCabcmLA", "7", true, ZUse::SpokenUpper},
};

// The finale after Z, one step a second: when the Z cell is marked done, when the song
// (or tune) starts with the first caption, when the second caption shows, and when and
// where the board is left.
struct Finale {
    int zDoneTick;
    const char* song;  // nullptr: no song
    int label7Tick;    // 0: none
    int endTick;
    const char* target;
};

const Finale& finaleOf(AlphabetKind kind) {
    static const Finale spoken{1, nullptr, 0, 2, "frmAward"};
    static const Finale sung{2, "c:/twdemo/ts/abc.wav", 6, 12, "frmABC"};
    static const Finale melody{2, "c:/twdemo/ts/abcplay.wav", 7, 15, "frmABC"};
    return kind == K::Spoken ? spoken : kind == K::Sung ? sung : melody;
}

const QString kHelpPrompt = QStringLiteral("c:/twdemo/wv/Helplet1.wav");

// The boards name their wrong-key voices "c:/twdemo/wv/Ouch.wav" ...
QString wrongKeyVoice(int n) {
    return wrongKeySound(n).replace('\\', '/');
}

bool isLetter(int ch, int i) {
    return ch == 'A' + i || ch == 'a' + i;
}

}  // namespace

const std::vector<BoardRow>& letterBoardRows() {
    return kRows;
}

const BoardRow* letterBoardRow(const QString& name) {
    for (const auto& r : kRows)
        if (name == r.name) return &r;
    return nullptr;
}

LetterBoard::LetterBoard(App& app, const BoardRow& row)
    : Screen(app, letterBoardDesign(row.name, row.upper, row.kind != K::Spoken, row.errDesign)),
      row_(row) {}

void LetterBoard::onKey(int ch) {
    // The boards' error rule: whatever fails ends the key's handling and resets the
    // wrong-key count; the board stays as it was.
    try {
        handleKey(ch);
    } catch (const RunTimeError&) {
        if (isLoaded()) setCaption(boardCtl::kErrors, "1");
    }
}

int LetterBoard::expected() {
    const QString last = caption(boardCtl::kStep);
    if (last == "0") return 0;
    if (last.size() == 1 && last[0] >= 'A' && last[0] < 'Z') return last[0].unicode() - 'A' + 1;
    return -1;
}

void LetterBoard::handleKey(int ch) {
    SoundChannel& sound = app_.sound();
    if (row_.readsAccent()) accentRecord_ = app_.words().read(wordfile::kDatabase1, 1);

    if (ch == '*') return showHelp();
    if (ch == 27) {
        sound.cutSound();
        return app_.switchScreen(*this, "frmABC");
    }
    // A letter counts only if its sound starts; a refused one goes on as a wrong key.
    for (int i = 0; i < kLetters - 1; ++i) {
        const bool due = i == 0 ? caption(boardCtl::kStep) == "0"
                                : cellState(*this, i - 1) == CellState::Current;
        if (due && isLetter(ch, i) && accept(i, letterSound(row_.kind, i))) return;
    }
    if (cellState(*this, kLetters - 2) == CellState::Current && isLetter(ch, kLetters - 1)) {
        const auto z = zSound(row_.kind, accentRecord_.accentLetter(), row_.spokenZ);
        if (z && accept(kLetters - 1, *z)) {
            timer(boardCtl::kTimer).setEnabled(true);  // the finale
            setCaption(boardCtl::kErrors, "1");
            return;
        }
    }
    if (ch == '-') return again(false);
    if (ch == '+') return toTwin();
    if (ch == '/') return toCompanion();
    wrongKey(ch, expected());
}

bool LetterBoard::accept(int i, const QString& sound) {
    if (!app_.sound().playIfFree(sound)) return false;
    if (i > 0) setCell(*this, i - 1, CellState::Done);
    setCell(*this, i, CellState::Current);
    setShown(boardCtl::kHelpLine, false);
    setCaption(boardCtl::kStep, QString(letterAt(i)));
    return true;
}

void LetterBoard::wrongKey(int ch, int expectedLetter) {
    // The voice comes before the count: after "keeptryn" the count restarts at 1 and this
    // key then counts it to 2.
    const int n = number(boardCtl::kErrors);
    app_.sound().playIfFree(wrongKeyVoice(n));
    if (n == kWrongKeySoundCount) setCaption(boardCtl::kErrors, "1");
    // Nothing is counted once Z is in, nor a right letter whose sound was refused.
    if (expectedLetter >= 0 && !isLetter(ch, expectedLetter))
        setCaption(boardCtl::kErrors, QString::number(number(boardCtl::kErrors) + 1));
}

void LetterBoard::showHelp() {
    setShown(boardCtl::kHelpLine, true);
    app_.sound().playIfFree(kHelpPrompt);
}

void LetterBoard::again(bool byHotArea) {
    if (row_.kind != K::Spoken) return restart();
    // Spoken boards say the black letter again. The key follows the accent for Z; the
    // hot area reads no setting and always says the plain US Z.
    for (int i = 0; i < kLetters; ++i) {
        if (cellState(*this, i) != CellState::Current) continue;
        if (!byHotArea && caption(boardCtl::kStep) != QString(letterAt(i))) return;
        if (i < kLetters - 1) {
            app_.sound().playIfFree(letterSound(row_.kind, i));
        } else if (byHotArea) {
            app_.sound().playIfFree(zRecording('A', ZUse::Name));
        } else if (const auto z = zSound(row_.kind, accentRecord_.accentLetter(), row_.spokenZ)) {
            app_.sound().playIfFree(*z);
        }
        return;
    }
}

void LetterBoard::restart() {
    // No sound is touched: a letter or the song plays on, and the captions of a finale
    // stay up until the board is left.
    for (int i = 0; i < kLetters; ++i) setCell(*this, i, CellState::Untyped);
    setShown(boardCtl::kHelpLine, false);
    setCaption(boardCtl::kStep, "0");
    setCaption(boardCtl::kFinaleStep, "0");
    timer(boardCtl::kTimer).setEnabled(false);
}

void LetterBoard::toTwin() {
    app_.switchScreenPainted(*this, row_.twin);
    const BoardRow* twin = letterBoardRow(row_.twin);
    app_.sound().playIfFree(twin && twin->upper ? QStringLiteral("c:\\twdemo\\wv\\upperon.wav")
                                                : QStringLiteral("c:\\twdemo\\wv\\loweron.wav"));
}

void LetterBoard::toCompanion() {
    if (app_.find(row_.companion)) app_.switchScreen(*this, row_.companion);
}

void LetterBoard::onClick(const QString& label) {
    if (label == boardCtl::kHelpArea) showHelp();
    if (label == boardCtl::kAgain) again(true);
    if (label == boardCtl::kCaseSwitch) toTwin();
    if (label == boardCtl::kExit) app_.leaveActivity(*this, "frmABC");
    if (label == boardCtl::kAuto) toCompanion();
}

void LetterBoard::onTick(const QString&) {
    const Finale& f = finaleOf(row_.kind);
    if (row_.finaleHidesHelp) setShown(boardCtl::kHelpLine, false);
    const int n = advance(boardCtl::kFinaleStep);
    if (n == f.zDoneTick) setCell(*this, kLetters - 1, CellState::Done);
    if (f.song && n == f.zDoneTick) {
        app_.sound().playIfFree(f.song);
        setShown(boardCtl::kClosing1, true);
    }
    if (n == f.label7Tick) setShown(boardCtl::kClosing2, true);
    // Leaving does not cut the sound: the song plays on over the next screen.
    if (n == f.endTick) app_.switchScreen(*this, f.target);
}

void addLetterBoards(App& app) {
    for (const BoardRow& row : kRows) app.add<LetterBoard>(row);
}

}  // namespace bs
