#pragma once
// Paints a screen's background picture from data. Painted buttons are drawn in the places
// of the hot areas that lie over them, so in every edition a click on a painted button
// lands on its hot area.

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <vector>

#include "layouts/Design.h"
#include "layouts/Palette.h"

namespace bs {

class BgPainter {
  public:
    BgPainter(QPainter& p, Edition e, const ScreenDesign& d);
    QPainter& p;
    const Edition edition;
    const ScreenDesign& design;

    QSize size() const;
    // A 1280x1024 place in twips, scaled to this edition, in pixels.
    QRect big(const Twips& t) const;
    // The pixel place of one of the screen's controls in this edition.
    QRect place(const QString& control) const;
    // Pixels of a length given in 1280x1024 pixels.
    int px(double bigPixels) const;

    void ground(const QColor& c = kGround);
    void panel(const QRect& r, const QColor& fill = Qt::white);
    // A black title bar with the product name.
    void titleBar(const QRect& r, const QString& text = QStringLiteral("Brainsprout"));
    // A menu item with its initial letter in red, fitted to the place of its hot area.
    void menuItem(const QRect& r, const QString& text);
    // Four toy letter blocks, one in each corner: the top two `top`, the bottom two `bottom`
    // pixels big (1280x1024 pixels, scaled), `topMargin` and `bottomMargin` from the edges.
    void cornerBlocks(const QString& letters, double top, double bottom, double topMargin,
                      double bottomMargin);
    // A toy letter block, tilted by angle degrees.
    void letterBlock(const QRect& r, const QString& letter, const QColor& c, double angle = 0);
    void text(const QRect& r, const QString& s, const QFont& f, const QColor& c,
              int flags = Qt::AlignCenter);
    // A bold font whose capitals fill about the given pixel height.
    QFont fontForHeight(int pixels, bool bold = true) const;
    // The largest bold font of at most capHeight pixels of capitals in which text fits width.
    QFont fittedFont(const QString& text, int capHeight, int width) const;
    // The font made smaller (not below `smallest` pixels) until the text fits the width.
    static QFont shrunkToWidth(QFont f, const QString& text, int width, int smallest);
    // A yellow button of the activity pictures with its key above its word, drawn in the
    // place of its hot area.
    void keyButton(const QRect& r, const QString& key, const QString& word);
};

// The background picture of a design in an edition, painted once and kept packed (a few
// hundred kilobytes); each call gives a picture of its own, which its window holds only
// while it is shown.
QPixmap backgroundPicture(const ScreenDesign& d, Edition e);
// Writes the background picture into target with its top-left at offset, without a picture
// of its own: the kept one unpacked, or, before it is kept, painted there; false when target
// is no 32-bit image. Only the pixels within `area` (in the picture's coordinates) are
// written.
bool paintBackgroundInto(QImage& target, QPoint offset, const QRegion& area, const ScreenDesign& d,
                         Edition e);
// Bytes the kept pictures take.
size_t keptPictureBytes();
// Paints the pictures of these designs ahead, one after the other on one helper thread
// (each kept packed), so a screen's first visit finds its picture ready.
void prepaintBackgrounds(std::vector<ScreenDesign> designs, Edition e);
// Waits for the pictures still being painted (they must not outlive the application).
void finishBackgroundPictures();

}  // namespace bs
