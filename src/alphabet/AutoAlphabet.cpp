#include "alphabet/AutoAlphabet.h"

#include "layouts/LetterBoardDesigns.h"
#include "shell/App.h"

namespace bs {

namespace {

using K = AlphabetKind;

const std::vector<CompanionRow> kRows{
    // name, kind, upper case, board, Z files, top of the speed selector
    {"frmABCabcUA", K::Spoken, true, "frmABCabcu", ZUse::SpokenUpper, 2880},
    {"frmABCabcLA", K::Spoken, false, "frmABCabcL", ZUse::AutoLower, 3000},
    {"frmABCabcsUA", K::Sung, true, "frmABCabcsU", ZUse::SpokenUpper, 2880},
    {"frmABCabcsLA", K::Sung, false, "frmABCabcsL", ZUse::SpokenUpper, 2880},
    {"frmABCabcmUA", K::Melody, true, "frmABCabcmU", ZUse::SpokenUpper, 2880},
    {"frmABCabcmLA", K::Melody, false, "frmABCabcmL", ZUse::SpokenUpper, 2880},
};

// The tick of each letter A to Z, then the closing stage. The spoken alphabet is regular
// (letter i at tick 2i - 1); the song and its tune rest a tick here and there, where the
// song breathes.
// clang-format off
const AutoSchedule kSpoken{500,
    {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 51},
    0, nullptr, 0, 53};
const AutoSchedule kSung{900,
    {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 23, 24, 25, 27, 29, 31, 33},
    35, "c:/twdemo/ts/abc.wav", 39, 45};
const AutoSchedule kMelody{700,
    {1, 3, 5, 7, 9, 11, 13, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 41, 43, 45, 48, 50, 52, 54},
    56, "c:/twdemo/ts/abcplay.wav", 64, 74};
// clang-format on

}  // namespace

const AutoSchedule& autoSchedule(AlphabetKind kind) {
    return kind == K::Spoken ? kSpoken : kind == K::Sung ? kSung : kMelody;
}

const std::vector<CompanionRow>& autoAlphabetRows() {
    return kRows;
}

AutoAlphabet::AutoAlphabet(App& app, const CompanionRow& row)
    : Screen(app, autoAlphabetDesign(row.name, row.upper, row.kind != K::Spoken,
                                     autoSchedule(row.kind).intervalMs, row.speedRowTop)),
      row_(row),
      schedule_(autoSchedule(row.kind)) {}

void AutoAlphabet::onKey(int ch) {
    if (ch == 27) leave();
}

void AutoAlphabet::onClick(const QString& label) {
    if (label == boardCtl::kExit) return leave();
    pace_.click(*this, label);
}

void AutoAlphabet::leave() {
    app_.leaveActivity(*this, row_.board);
}

void AutoAlphabet::onTick(const QString&) {
    try {
        tick();
    } catch (const RunTimeError&) {
        // Back to the manual board, the sound left playing.
        if (!isLoaded()) return;
        setCaption(boardCtl::kStep, "0");
        app_.switchScreen(*this, row_.board);
    }
}

void AutoAlphabet::tick() {
    if (row_.kind != K::Melody) accentRecord_ = app_.words().read(wordfile::kDatabase1, 1);
    const int n = pace_.beginTick(*this, app_, boardCtl::kStep);
    for (int i = 0; i < kLetters; ++i)
        if (schedule_.letterTick[size_t(i)] == n) letterStep(i);
    if (n == schedule_.songTick) {
        setCell(*this, kLetters - 1, CellState::Done);
        app_.sound().playIfFree(schedule_.song);
        setShown(boardCtl::kClosing1, true);
    }
    if (n == schedule_.captionTick) setShown(boardCtl::kClosing2, true);
    // The song or tune plays on over the board.
    if (n == schedule_.endTick) app_.switchScreen(*this, row_.board);
}

void AutoAlphabet::letterStep(int i) {
    QString sound;
    if (i < kLetters - 1) {
        sound = letterSound(row_.kind, i);
    } else if (const auto z = zSound(row_.kind, accentRecord_.accentLetter(), row_.spokenZ)) {
        sound = *z;
    } else {
        return;  // no Z for this setting: Y stays lit, Z stays red
    }
    // Unlike the board, the presentation goes on whether or not the sound started.
    app_.sound().playIfFree(sound);
    setCell(*this, i, CellState::Current);
    if (i > 0) setCell(*this, i - 1, CellState::Done);
}

void addAutoAlphabets(App& app) {
    for (const CompanionRow& row : kRows) app.add<AutoAlphabet>(row);
}

}  // namespace bs
