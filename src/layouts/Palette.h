#pragma once
// The colours of the screens' designs, each named once, by what it is. A design colour is
// &H00BBGGRR& (blue in the high byte); with the top bit set it is one of the desktop's own
// colours instead, looked up when the control is made (see vbColor).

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

}  // namespace bs
