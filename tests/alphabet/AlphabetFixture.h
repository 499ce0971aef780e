#pragma once
// A started main program with helpers to reach the letter boards and to read what they
// played.

#include <gtest/gtest.h>

#include "alphabet/Alphabet.h"
#include "alphabet/LetterBoard.h"
#include "support/SimApp.h"

namespace bs::test {

// The tune of the alphabet song: the piano note of each letter A to Z.
inline QStringList melodyNotes() {
    QStringList out;
    for (const char* n : {"CCC", "CCC", "CGG", "CGG", "CAA", "CAA", "CLG", "CFF", "CFF",
                          "CEE", "CEE", "CDD", "CCC", "CDD", "CEE", "CLC", "CGG", "CGG",
                          "CLF", "CEE", "CEE", "CLD", "CLG", "CLF", "CLE", "CLD"})
        out << QString("c:/twdemo/wv/%1.wav").arg(n);
    return out;
}

class AlphabetFixture : public ::testing::Test {
  protected:
    explicit AlphabetFixture(SimOptions o = {}) : a(o) {}
    void SetUp() override { a.start(); }

    // The US/UK setting in record 1 of "wd.ddt" (a blank: no setting).
    void setAccent(char letter) { test::setAccent(a, letter); }
    void removeWordFolder() { QDir(a.host("c:\\twdemo\\wd")).removeRecursively(); }

    // From the main menu to a board: the upper-case boards through the ABC 123 menu, the
    // lower-case ones through their twin. Returns once every sound of the way has ended.
    Screen& open(const QString& board) {
        if (!a.screen("frmABC").isShown()) a.key("frmMain", 'a');
        const BoardRow* row = letterBoardRow(board);
        const QString upper = row->upper ? board : QString(row->twin);
        const int menuKey = upper == "frmABCabcu" ? 'a' : upper == "frmABCabcsU" ? 's' : 'p';
        a.key("frmABC", menuKey);
        if (upper != board) a.click(upper, "Label3");  // reads no file, so works without one
        a.run(1);
        return a.screen(board);
    }

    // Keys one after another, each once the previous sound has ended.
    void type(const QString& board, const QString& keys, double gap = 1.0) {
        for (QChar c : keys) {
            a.key(board, c.unicode());
            a.run(gap);
        }
    }

    std::vector<Heard> played() const { return a.heardSince(0); }
    size_t mark() const { return a.soundMark(); }
    std::vector<Heard> playedSince(size_t m) const { return a.heardSince(m); }

    // The 26 cells as one string: "." red, "#" black, "+" done.
    static QString cells(Screen& s) {
        QString out;
        for (int i = 0; i < kLetters; ++i) {
            const CellState c = cellState(s, i);
            out += c == CellState::Current ? '#' : c == CellState::Done ? '+' : '.';
        }
        return out;
    }

    SimApp a;
};

}  // namespace bs::test
