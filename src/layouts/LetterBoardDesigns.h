#pragma once
// Designs of the six letter boards: 26 letter cells in three rows, the hidden state
// labels, the help line and the finale captions, the five hot areas over the row of
// painted buttons, and the picture (blue field, title, letter blocks in the corners, the
// yellow buttons with key over word, the white case box). The three boards of one case
// show the same picture.

#include "layouts/Design.h"

namespace bs {

// Controls of the letter boards and the automatic alphabets.
namespace boardCtl {
inline const QString kStep = QStringLiteral("Bob");           // the letter reached / tick counter
inline const QString kErrors = QStringLiteral("Err");         // wrong keys since the last voice
inline const QString kFinaleStep = QStringLiteral("Label5");  // tick counter of the finale
inline const QString kClosing1 = QStringLiteral("Label6");    // first closing caption
inline const QString kClosing2 = QStringLiteral("Label7");    // second closing caption
inline const QString kHelpLine = QStringLiteral("Help");
inline const QString kHelpArea = QStringLiteral("lblHelp");
inline const QString kAgain = QStringLiteral("LblAgain");
inline const QString kCaseSwitch = QStringLiteral("Label3");
inline const QString kExit = QStringLiteral("Label1");
inline const QString kAuto = QStringLiteral("Label4");  // the automatic alphabet
inline const QString kTimer = QStringLiteral("Timer1");
// The letter cells, "LblA" .. "LblZ" (i = 0 .. 25).
QString cell(int i);
// A letter cell's colours: its back while the letter is still to come, while it is the
// letter to type now and once it is typed; its letter is white in all three.
inline constexpr quint32 kCellBack = kRed;
inline constexpr quint32 kCellCurrent = kBlack;
inline constexpr quint32 kCellDone = kScarlet;
inline constexpr quint32 kCellText = kWhite;
}  // namespace boardCtl

// The place of letter cell i (A = 0) in every edition.
PerEdition<Twips> letterCellPlace(int i);
// The letter cells in the design state: red, white letters of the given case.
std::vector<LabelDef> letterCells(bool upper);

// The painted buttons of the board picture, in the order they stand.
enum class BoardButton { Help, Again, CaseBox, CaseSwitch, Exit, Auto };
PerEdition<Twips> boardButtonPlace(BoardButton b);
// The picture of the boards of one case.
void paintLetterBoardPicture(BgPainter& bp, bool upper);

// finaleCaptions: the sung and melody boards have the two song captions.
ScreenDesign letterBoardDesign(const QString& name, bool upper, bool finaleCaptions,
                               const QString& errDesign);

// The automatic companion of a board: the same cells on the same picture, the speed
// selector above them (its top in the 1280x1024 edition given), the exit hot area and,
// for the song kinds, the two closing captions. Its timer runs from the showing on.
ScreenDesign autoAlphabetDesign(const QString& name, bool upper, bool closingCaptions,
                                int intervalMs, int speedRowTopBig);

}  // namespace bs
