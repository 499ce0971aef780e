#pragma once
// What the letter boards and their automatic companions share: the three kinds of
// alphabet, the recording each kind plays for a letter and for Z, and the three states of
// a letter cell.

#include <QChar>
#include <QString>
#include <optional>

#include "shell/Recordings.h"

namespace bs {

class Screen;

// spoken: the letter names; sung: the pieces of the alphabet song; melody: its tune.
enum class AlphabetKind { Spoken, Sung, Melody };

inline constexpr int kLetters = 26;

// 'A' + i for i in 0..25.
inline QChar letterAt(int i) {
    return QChar('A' + i);
}
// "LblA" .. "LblZ".
QString cellName(int i);

// The recording of letter i (A = 0 .. Y = 24) for a kind; the same on both cases.
QString letterSound(AlphabetKind kind, int i);

// The Z recording of a kind: spoken (as the screen's use spells it) and sung by the accent
// letter (none with any value but "A" and "E"), melody always its piano note.
std::optional<QString> zSound(AlphabetKind kind, QChar accentLetter, ZUse spoken);

// A letter cell is red until reached, black while current, a warmer red once done.
enum class CellState { Untyped, Current, Done };
void setCell(Screen& s, int i, CellState state);
CellState cellState(Screen& s, int i);

}  // namespace bs
