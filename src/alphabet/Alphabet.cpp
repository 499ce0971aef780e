/*
 * Shared helpers for the letter boards and their automatic companions: cell names, the recording
 * path for each letter by kind, the choice of Z recording, and the colouring of cells. The cell
 * colours also serve as the state store: setCell paints a label, and cellState reads the state
 * back by comparing that label's back colour with the same palette.
 */
#include "alphabet/Alphabet.h"

#include "layouts/LetterBoardDesigns.h"
#include "shell/Recordings.h"
#include "shell/Screen.h"
#include "shell/WordFile.h"

namespace bs {

using boardCtl::kCellBack;
using boardCtl::kCellCurrent;
using boardCtl::kCellDone;
using boardCtl::kCellText;

QString cellName(int i) {
    return boardCtl::cell(i);
}

// Index i maps through letterAt, so i = 2 gives "c:/twdemo/wv/C.wav" when spoken,
// "c:/twdemo/ts/sc.wav" when sung, and melodyNote('C') for the tune; a value outside the enum
// falls through to an empty string.
QString letterSound(AlphabetKind kind, int i) {
    switch (kind) {
        case AlphabetKind::Spoken:
            return QStringLiteral("c:/twdemo/wv/") + letterAt(i) + QStringLiteral(".wav");
        case AlphabetKind::Sung:
            return QStringLiteral("c:/twdemo/ts/s") + letterAt(i).toLower() +
                   QStringLiteral(".wav");
        case AlphabetKind::Melody:
            return melodyNote(letterAt(i));
    }
    return {};
}

std::optional<QString> zSound(AlphabetKind kind, QChar accent, ZUse spoken) {
    // An empty recording becomes nullopt, so callers can tell that no Z sound exists for this
    // accent and setting.
    const auto some = [](const QString& z) {
        return z.isEmpty() ? std::nullopt : std::optional<QString>(z);
    };
    switch (kind) {
        case AlphabetKind::Spoken:
            return some(zRecording(accent, spoken));
        case AlphabetKind::Sung:
            return some(zRecording(accent, ZUse::Sung));
        case AlphabetKind::Melody:
            // Melody never returns nullopt: Z uses the same melodyNote path as any other letter,
            // at index 25.
            return letterSound(kind, kLetters - 1);
    }
    return std::nullopt;
}

void setCell(Screen& s, int i, CellState state) {
    Label& l = s.label(cellName(i));
    switch (state) {
        case CellState::Untyped:
            l.setBackColor(vbColor(kCellBack));
            l.setForeColor(vbColor(kCellText));
            break;
        case CellState::Current:
            l.setBackColor(vbColor(kCellCurrent));
            break;  // the text stays white
        case CellState::Done:
            l.setBackColor(vbColor(kCellDone));
            l.setForeColor(vbColor(kCellText));
            break;
    }
}

// Only the back colour is compared, so any colour that setCell did not paint reads as Untyped.
CellState cellState(Screen& s, int i) {
    const QColor back = s.label(cellName(i)).backColor();
    if (back == vbColor(kCellCurrent)) return CellState::Current;
    if (back == vbColor(kCellDone)) return CellState::Done;
    return CellState::Untyped;
}

}  // namespace bs
