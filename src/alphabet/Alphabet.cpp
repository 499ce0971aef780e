#include "alphabet/Alphabet.h"

#include "layouts/LetterBoardDesigns.h"
#include "shell/Recordings.h"
#include "shell/Screen.h"
#include "shell/WordFile.h"

namespace bs {

namespace {

constexpr quint32 kCellRed = 0x000000FF;
constexpr quint32 kCellDoneRed = 0x00000FFF;
constexpr quint32 kCellBlack = 0x00000000;
constexpr quint32 kCellText = 0x00FFFFFF;

}  // namespace

QString cellName(int i) {
    return boardCtl::cell(i);
}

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
    const auto some = [](const QString& z) {
        return z.isEmpty() ? std::nullopt : std::optional<QString>(z);
    };
    switch (kind) {
        case AlphabetKind::Spoken:
            return some(zRecording(accent, spoken));
        case AlphabetKind::Sung:
            return some(zRecording(accent, ZUse::Sung));
        case AlphabetKind::Melody:
            return letterSound(kind, kLetters - 1);
    }
    return std::nullopt;
}

void setCell(Screen& s, int i, CellState state) {
    Label& l = s.label(cellName(i));
    switch (state) {
        case CellState::Untyped:
            l.setBackColor(vbColor(kCellRed));
            l.setForeColor(vbColor(kCellText));
            break;
        case CellState::Current:
            l.setBackColor(vbColor(kCellBlack));
            break;  // the text stays white
        case CellState::Done:
            l.setBackColor(vbColor(kCellDoneRed));
            l.setForeColor(vbColor(kCellText));
            break;
    }
}

CellState cellState(Screen& s, int i) {
    const QColor back = s.label(cellName(i)).backColor();
    if (back == vbColor(kCellBlack)) return CellState::Current;
    if (back == vbColor(kCellDoneRed)) return CellState::Done;
    return CellState::Untyped;
}

}  // namespace bs
