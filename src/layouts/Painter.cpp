#include "layouts/Painter.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>
#include <cmath>
#include <future>

namespace bs {

BgPainter::BgPainter(QPainter& painter, Edition e, const ScreenDesign& d)
    : p(painter), edition(e), design(d) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QSize BgPainter::size() const {
    return windowPixels(edition);
}

QRect BgPainter::big(const Twips& t) const {
    return toPixels(scaleFromBig(t, edition));
}

QRect BgPainter::place(const QString& control) const {
    const LabelDef* l = design.label(control);
    return l ? toPixels(placeFor(l->place, edition)) : QRect();
}

int BgPainter::px(double bigPixels) const {
    const double s = double(windowPixels(edition).width()) / windowPixels(Edition::E1280).width();
    return std::max(1, int(std::lround(bigPixels * s)));
}

void BgPainter::ground(const QColor& c) {
    const QSize s = size();
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, c.lighter(115));
    g.setColorAt(1, c.darker(125));
    p.fillRect(QRect(QPoint(0, 0), s), g);
}

void BgPainter::panel(const QRect& r, const QColor& fill) {
    p.save();
    p.setPen(QPen(kPanelFrame, px(4)));
    p.setBrush(fill);
    p.drawRoundedRect(r, px(10), px(10));
    p.restore();
}

void BgPainter::titleBar(const QRect& r, const QString& s) {
    p.fillRect(r, Qt::black);
    text(r, s, fontForHeight(int(r.height() * 0.55)), Qt::white);
}

QFont BgPainter::fontForHeight(int pixels, bool bold) const {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(6, int(pixels / 0.72)));  // cap height is about 0.72 em
    f.setBold(bold);
    return f;
}

QFont BgPainter::fittedFont(const QString& s, int capHeight, int width) const {
    return shrunkToWidth(fontForHeight(capHeight), s, width, 6);
}

QFont BgPainter::shrunkToWidth(QFont f, const QString& s, int width, int smallest) {
    // Text width grows about in step with the size: jump to the size that fits and only
    // then correct by single pixels. Every size tried loads a font of its own, which is
    // what makes a picture slow to paint.
    int w = QFontMetrics(f).horizontalAdvance(s);
    if (w > width && w > 0)
        f.setPixelSize(std::max(smallest, int(f.pixelSize() * double(width) / w)));
    while (QFontMetrics(f).horizontalAdvance(s) > width && f.pixelSize() > smallest)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

void BgPainter::keyButton(const QRect& r, const QString& key, const QString& word) {
    p.save();
    p.setPen(QPen(QColor(0x7A, 0x5A, 0x00), px(3)));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xEB, 0x5A));
    g.setColorAt(1, QColor(0xF5, 0xC2, 0x10));
    p.setBrush(g);
    const QRect face = r.adjusted(px(2), px(2), -px(2), -px(2));
    p.drawRoundedRect(face, px(12), px(12));
    p.restore();
    // The same lettering on every button of a picture, whatever its height, unless the
    // button is too low for it.
    const int half = face.height() / 2;
    const QRect top(face.left(), face.top() + half / 8, face.width(), half);
    const QRect bottom(face.left(), face.top() + half - half / 8, face.width(), half);
    const int inner = face.width() - px(8);
    text(top, key, fittedFont(key, std::min(px(23), face.height() * 30 / 100), inner), Qt::black);
    text(bottom, word, fittedFont(word, std::min(px(19), face.height() * 25 / 100), inner),
         QColor(0xB0, 0x10, 0x10));
}

void BgPainter::menuItem(const QRect& r, const QString& s) {
    if (s.isEmpty()) return;
    // Shrunk to fit the width of the hot area.
    const QFont f = shrunkToWidth(fontForHeight(int(r.height() * 0.5)), s, r.width() - px(8), 8);
    const QFontMetrics fm(f);
    p.save();
    p.setFont(f);
    const int y = r.top() + (r.height() + fm.capHeight()) / 2;
    int x = r.left() + px(8);
    p.setPen(kItemRed);
    p.drawText(x, y, s.left(1));
    x += fm.horizontalAdvance(s.left(1));
    p.setPen(Qt::black);
    p.drawText(x, y, s.mid(1));
    p.restore();
}

void BgPainter::cornerBlocks(const QString& letters, double top, double bottom, double topMargin,
                             double bottomMargin) {
    const QSize s = size();
    const int t = px(top), b = px(bottom), mt = px(topMargin), mb = px(bottomMargin);
    letterBlock(QRect(mt, mt, t, t), letters.mid(0, 1), QColor(0xE5, 0x39, 0x35), -10);
    letterBlock(QRect(s.width() - mt - t, mt, t, t), letters.mid(1, 1), QColor(0x43, 0xA0, 0x47),
                9);
    letterBlock(QRect(mb, s.height() - mb - b, b, b), letters.mid(2, 1), QColor(0xFB, 0x8C, 0x00),
                8);
    letterBlock(QRect(s.width() - mb - b, s.height() - mb - b, b, b), letters.mid(3, 1),
                QColor(0x8E, 0x24, 0xAA), -9);
}

void BgPainter::letterBlock(const QRect& r, const QString& letter, const QColor& c, double angle) {
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const QRect box(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    const int depth = std::max(2, r.width() / 8);
    // The block's top and side, then its face.
    QPainterPath side;
    side.moveTo(box.topLeft());
    side.lineTo(box.topLeft() + QPoint(depth, -depth));
    side.lineTo(box.topRight() + QPoint(depth, -depth));
    side.lineTo(box.bottomRight() + QPoint(depth, -depth));
    side.lineTo(box.bottomRight());
    side.lineTo(box.topRight());
    side.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(c.darker(140));
    p.drawPath(side);
    p.setBrush(c);
    p.drawRect(box);
    p.setPen(Qt::white);
    p.setFont(fontForHeight(int(r.height() * 0.6)));
    p.drawText(box, Qt::AlignCenter, letter);
    p.restore();
}

void BgPainter::text(const QRect& r, const QString& s, const QFont& f, const QColor& c, int flags) {
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags, s);
    p.restore();
}

namespace {

QString pictureKey(const ScreenDesign& d, Edition e) {
    return d.name + '/' + QString::number(int(e));
}

QImage paintPicture(const ScreenDesign& d, Edition e) {
    QImage img(windowPixels(e), QImage::Format_RGB32);
    img.fill(QColor(0xD4, 0xD0, 0xC8));
    if (d.background) {
        QPainter qp(&img);
        BgPainter bp(qp, e, d);
        d.background(bp);
    }
    return img;
}

// Both used on the UI thread only; a picture being painted elsewhere waits in pending.
QHash<QString, QPixmap>& pictures() {
    static QHash<QString, QPixmap> cache;
    return cache;
}
QHash<QString, std::shared_future<QImage>>& pending() {
    static QHash<QString, std::shared_future<QImage>> jobs;
    return jobs;
}

}  // namespace

void prepaintBackground(const ScreenDesign& d, Edition e) {
    const QString key = pictureKey(d, e);
    if (pictures().contains(key) || pending().contains(key)) return;
    pending().insert(key,
                     std::async(std::launch::async, [d, e] { return paintPicture(d, e); }).share());
}

void finishBackgroundPictures() {
    for (const auto& job : std::as_const(pending())) job.wait();
}

QPixmap backgroundPicture(const ScreenDesign& d, Edition e) {
    const QString key = pictureKey(d, e);
    auto it = pictures().find(key);
    if (it != pictures().end()) return *it;
    QImage img = pending().contains(key) ? pending().take(key).get() : paintPicture(d, e);
    const QPixmap pm = QPixmap::fromImage(std::move(img));
    pictures().insert(key, pm);
    return pm;
}

}  // namespace bs
