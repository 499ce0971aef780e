#pragma once
// The colours of the screens' designs, each named once, by what it is. A design colour is
// &H00BBGGRR& (blue in the high byte); with the top bit set it is one of the desktop's own
// colours instead, looked up when the control is made (see vbColor).

#include <QColor>
#include <QtGlobal>

namespace bs {

// The desktop's colours.
inline constexpr quint32 kButtonFace = 0x8000000F;
inline constexpr quint32 kButtonText = 0x80000012;
inline constexpr quint32 kHighlightText = 0x8000000E;
inline constexpr quint32 kWindowText = 0x80000008;
inline constexpr quint32 kWindowBack = 0x80000005;

// Plain colours.
inline constexpr quint32 kWhite = 0x00FFFFFF;
inline constexpr quint32 kBlack = 0x00000000;
inline constexpr quint32 kLightGrey = 0x00E0E0E0;
inline constexpr quint32 kGrey = 0x00C0C0C0;
inline constexpr quint32 kDarkGrey = 0x00404040;
inline constexpr quint32 kRed = 0x000000FF;
inline constexpr quint32 kScarlet = 0x00000FFF;
inline constexpr quint32 kMaroon = 0x00000080;
inline constexpr quint32 kPink = 0x00C0C0FF;
inline constexpr quint32 kLightMagenta = 0x00FFC0FF;
inline constexpr quint32 kPurple = 0x00C000C0;
inline constexpr quint32 kBlue = 0x00FF0000;
inline constexpr quint32 kLightBlue = 0x00FFC0C0;
inline constexpr quint32 kLightCyan = 0x00FFFF80;
inline constexpr quint32 kPaleCyan = 0x00FFFFC0;
inline constexpr quint32 kGreen = 0x0000FF00;
inline constexpr quint32 kLightGreen = 0x0080FF80;
inline constexpr quint32 kDarkGreen = 0x00008000;
inline constexpr quint32 kYellow = 0x0000FFFF;
inline constexpr quint32 kLightYellow = 0x0080FFFF;
inline constexpr quint32 kOrange = 0x000080FF;
inline constexpr quint32 kLightOrange = 0x0080C0FF;
inline constexpr quint32 kPaleOrange = 0x00C0E0FF;
inline constexpr quint32 kDarkOrange = 0x000040C0;

// The painted pictures' colours, as red, green, blue.
// The blue ground, the dark blue of the panels' frames and the red of a menu item's key letter.
inline constexpr QColor kGround{0x1E, 0x4F, 0xC8};
inline constexpr QColor kPanelFrame{0x10, 0x2A, 0x70};
inline constexpr QColor kItemRed{0xE0, 0x10, 0x10};
// The red band under a menu's banner with the screen's title, and the create screen's title.
inline constexpr QColor kBandRed{0xD0, 0x10, 0x10};
// The lettered blocks in the corners; the award's WELL DONE letters take them and a blue.
inline constexpr QColor kBlockRed{0xE5, 0x39, 0x35};
inline constexpr QColor kBlockBlue{0x1E, 0x88, 0xE5};
inline constexpr QColor kBlockGreen{0x43, 0xA0, 0x47};
inline constexpr QColor kBlockOrange{0xFB, 0x8C, 0x00};
inline constexpr QColor kBlockPurple{0x8E, 0x24, 0xAA};
// The yellow key buttons: edge, face from top to foot, and their red words.
inline constexpr QColor kKeyButtonEdge{0x7A, 0x5A, 0x00};
inline constexpr QColor kKeyButtonTop{0xFF, 0xEB, 0x5A};
inline constexpr QColor kKeyButtonFoot{0xF5, 0xC2, 0x10};
inline constexpr QColor kKeyWordRed{0xB0, 0x10, 0x10};
// The shaded trays under the rows of the letter board's cells.
inline constexpr QColor kLetterTray{0x0C, 0x24, 0x66, 160};
// The child at the computer of the spelling menu.
inline constexpr QColor kDesk{0xB0, 0x7A, 0x42};
inline constexpr QColor kMonitorCase{0xE8, 0xE4, 0xD8};
inline constexpr QColor kMonitorScreen{0x20, 0x60, 0xE0};
inline constexpr QColor kTileRed{0xF0, 0x30, 0x30};
inline constexpr QColor kTileGreen{0x30, 0xB0, 0x40};
inline constexpr QColor kTileYellow{0xF0, 0xC0, 0x20};
inline constexpr QColor kKeyboard{0x30, 0x30, 0x30};
inline constexpr QColor kKeyboardKeys{0xDD, 0xDD, 0xDD};
inline constexpr QColor kChildShirt{0xF4, 0x63, 0x3A};
inline constexpr QColor kChildSkin{0xF2, 0xC2, 0x9B};
inline constexpr QColor kChildHair{0x5A, 0x34, 0x1A};
// The reader's stage: the curtain, its folds' light, the gold of its pelmet and frames, and
// its buttons (dark edge, pale yellow top, the key buttons' foot).
inline constexpr QColor kStageCurtain{0x5B, 0x16, 0x6E};
inline constexpr QColor kStageCurtainLight{0x8E, 0x3A, 0xA6};
inline constexpr QColor kStageGold{0xE8, 0xB9, 0x3A};
inline constexpr QColor kStageButtonEdge{0x20, 0x20, 0x20};
inline constexpr QColor kStageButtonTop{0xFF, 0xF4, 0xB0};
// The more-pages notice: its red heading and the web site's blue.
inline constexpr QColor kNoticeRed{0xC0, 0x10, 0x10};
inline constexpr QColor kNoticeLink{0x10, 0x40, 0xC0};
// The flash-word pictures' curtain: the cloth, a fold from edge through light to shadow,
// and the pelmet from top to foot.
inline constexpr QColor kFlashCurtain{0x4A, 0x10, 0x5A};
inline constexpr QColor kFlashFoldEdge{0x52, 0x14, 0x66};
inline constexpr QColor kFlashFoldLight{0x8E, 0x3A, 0xA8};
inline constexpr QColor kFlashFoldShadow{0x44, 0x0C, 0x52};
inline constexpr QColor kFlashPelmetTop{0x30, 0x06, 0x3A};
inline constexpr QColor kFlashPelmetFoot{0x6A, 0x1C, 0x80};
// The help page: its blue border, the brown frames of its boxes, the rows of the two
// languages (US light blue, UK yellow) and the ground of the link strip.
inline constexpr QColor kHelpBorder{0x18, 0x40, 0xC0};
inline constexpr QColor kHelpBoxFrame{0x8B, 0x4A, 0x1C};
inline constexpr QColor kHelpUsRow{0xC8, 0xEC, 0xFF};
inline constexpr QColor kHelpUkRow{0xFF, 0xF3, 0x90};
inline constexpr QColor kHelpStripBack{0xFF, 0xF8, 0xE8};

}  // namespace bs
