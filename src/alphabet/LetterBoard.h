#pragma once
// The letter boards: a child types the alphabet in order. Six screens, one mechanism, a
// row of data each: the kind of alphabet, the case of the cells, the case twin (key "+"),
// the automatic companion (key "/"), the design count of the wrong-key voices.
//
// All state of a visit lives in the controls (cell colours, `Bob` = last accepted letter,
// `Err` = next wrong-key voice, `Label5` = finale tick), so every showing starts afresh.

#include <vector>

#include "alphabet/Alphabet.h"
#include "shell/Screen.h"
#include "shell/WordFile.h"

namespace bs {

struct BoardRow {
    const char* name;
    AlphabetKind kind;
    bool upper;             // case of the cells
    const char* twin;       // the other case
    const char* companion;  // the automatic alphabet
    const char* errDesign;  // design caption of `Err`: the first wrong key's voice
    bool finaleHidesHelp;   // some boards hide `Help` at every finale tick, others leave it
    ZUse spokenZ;           // spoken boards: how this board spells the Z files

    bool readsAccent() const { return kind != AlphabetKind::Melody; }
};

const std::vector<BoardRow>& letterBoardRows();
const BoardRow* letterBoardRow(const QString& name);

class LetterBoard final : public Screen {
  public:
    LetterBoard(App& app, const BoardRow& row);
    const BoardRow& row() const { return row_; }

  protected:
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    void onTick(const QString& timer) override;

  private:
    void handleKey(int ch);
    // The letter after `Bob` (0 = A), or -1 once Z has been accepted.
    int expected();
    bool accept(int i, const QString& sound);
    void showHelp();
    void again(bool byHotArea);
    void restart();
    void toTwin();
    void toCompanion();
    void wrongKey(int ch, int expectedLetter);

    const BoardRow& row_;
    WordRecord accentRecord_;  // record 1 of "wd.ddt", read at every key (spoken, sung)
};

// The six letter boards.
void addLetterBoards(App& app);

}  // namespace bs
