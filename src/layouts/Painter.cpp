#include "layouts/Painter.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>
#include <QSet>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "layouts/Palette.h"
#include "platform/Controls.h"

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
    p.setPen(QPen(kKeyButtonEdge, px(3)));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kKeyButtonTop);
    g.setColorAt(1, kKeyButtonFoot);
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
         kKeyWordRed);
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
    letterBlock(QRect(mt, mt, t, t), letters.mid(0, 1), kBlockRed, -10);
    letterBlock(QRect(s.width() - mt - t, mt, t, t), letters.mid(1, 1), kBlockGreen, 9);
    letterBlock(QRect(mb, s.height() - mb - b, b, b), letters.mid(2, 1), kBlockOrange, 8);
    letterBlock(QRect(s.width() - mb - b, s.height() - mb - b, b, b), letters.mid(3, 1),
                kBlockPurple, -9);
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

// Paints the picture with its top-left at offset of target, clipped to target and, when
// given, to `within` (in the picture's coordinates). It is painted into a view of that part
// of the target, as into a picture of its own: drawn translated, its gradients and edges
// would come out a little different.
void paintPictureAt(QImage& target, QPoint offset, const ScreenDesign& d, Edition e,
                    const QRegion* within = nullptr) {
    const QRect area = QRect(offset, windowPixels(e)) & target.rect();
    if (area.isEmpty()) return;
    QImage view(target.scanLine(area.y()) + area.x() * 4, area.width(), area.height(),
                target.bytesPerLine(), target.format());
    QPainter qp(&view);
    qp.translate(offset - area.topLeft());
    if (within) qp.setClipRegion(*within);
    qp.fillRect(QRect(QPoint(0, 0), windowPixels(e)), vbColor(kButtonFace));
    if (d.background) {
        BgPainter bp(qp, e, d);
        d.background(bp);
    }
}

QImage paintPicture(const ScreenDesign& d, Edition e) {
    QImage img(windowPixels(e), QImage::Format_RGB32);
    paintPictureAt(img, QPoint(0, 0), d, e);
    return img;
}

// A picture kept between its visits: runs of one colour and runs that repeat the row
// above are stored once, other pixels as they are. The painted pictures are mostly grounds,
// panels, bars and gradients, so one is a few hundred kilobytes instead of several
// megabytes, and comes back whole in a millisecond or two.
struct Packed {
    QSize size;
    std::vector<quint32> words;  // per row: (count << 2 | kind), then its pixels (see Kind)
    size_t hash = 0;
};

enum Kind : quint32 {
    kPixels = 0,  // count pixels follow
    kRun = 1,     // one colour follows, count times
    kAbove = 2,   // count pixels as in the row above
};

Packed pack(const QImage& img) {
    Packed p;
    p.size = img.size();
    p.words.reserve(size_t(img.height()) * 64);
    const int w = img.width();
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(img.constScanLine(y));
        const auto* up =
            y > 0 ? reinterpret_cast<const quint32*>(img.constScanLine(y - 1)) : nullptr;
        auto runAt = [&](int x) {
            int n = 1;
            while (x + n < w && row[x + n] == row[x]) ++n;
            return n;
        };
        auto aboveAt = [&](int x) {
            int n = 0;
            if (up)
                while (x + n < w && row[x + n] == up[x + n]) ++n;
            return n;
        };
        int x = 0;
        while (x < w) {
            const int run = runAt(x), above = aboveAt(x);
            if (above >= 3 && above >= run) {
                p.words.push_back(quint32(above) << 2 | kAbove);
                x += above;
                continue;
            }
            if (run >= 3) {
                p.words.push_back(quint32(run) << 2 | kRun);
                p.words.push_back(row[x]);
                x += run;
                continue;
            }
            // Pixels as they are, up to the next stretch worth a run.
            int lit = 1;
            while (x + lit < w && runAt(x + lit) < 3 && aboveAt(x + lit) < 3) ++lit;
            p.words.push_back(quint32(lit) << 2 | kPixels);
            p.words.insert(p.words.end(), row + x, row + x + lit);
            x += lit;
        }
    }
    p.words.shrink_to_fit();
    p.hash = qHashRange(p.words.begin(), p.words.end());
    return p;
}

// Decodes the next row of the picture from `in` into out: its first `width` pixels, with
// `up` the row above as decoded. Gives where the row after it starts.
const quint32* unpackRow(const Packed& p, const quint32* in, int width, quint32* out,
                         const quint32* up) {
    for (int x = 0; x < p.size.width();) {
        const quint32 head = *in++;
        const int n = int(head >> 2);
        const size_t shown = size_t(std::clamp(width - x, 0, n));  // what lies in the part
        switch (head & 3) {
            case kRun:
                std::fill(out + x, out + x + shown, *in++);
                break;
            case kAbove:
                std::memcpy(out + x, up + x, shown * 4);
                break;
            default:
                std::memcpy(out + x, in, shown * 4);
                in += n;
                break;
        }
        x += n;
    }
    return in;
}

// Writes the top-left part of the picture, at most `part` big, into rows of 32-bit pixels:
// row(y) gives where row y of it goes. Only the pixels within `area` (in the picture's
// coordinates) are written: what is painted over whole right after (a label's cell) is not
// written twice. A row written in part is decoded aside first, as the next row may repeat it.
template <class Row>
void unpackTo(const Packed& p, QSize part, const QRegion& area, Row row) {
    const int width = std::min(part.width(), p.size.width());
    const int height = std::min(part.height(), p.size.height());
    std::vector<quint32> aside(size_t(2) * size_t(p.size.width()));
    const quint32* in = p.words.data();
    const quint32* above = nullptr;
    // The region's rectangles come in bands of one top and bottom, top to bottom, each band
    // left to right.
    auto band = area.begin();
    for (int y = 0; y < height; ++y) {
        while (band != area.end() && band->bottom() < y) ++band;
        auto bandEnd = band;
        while (bandEnd != area.end() && bandEnd->top() == band->top()) ++bandEnd;
        const bool inBand = band != area.end() && band->top() <= y;
        const bool whole =
            inBand && bandEnd - band == 1 && band->left() <= 0 && band->right() >= width - 1;
        quint32* target = row(y);
        quint32* out = whole ? target : aside.data() + size_t(y & 1) * size_t(p.size.width());
        in = unpackRow(p, in, width, out, above ? above : out);
        above = out;
        if (whole || !inBand) continue;
        for (auto r = band; r != bandEnd; ++r) {
            const int from = std::max(r->left(), 0), to = std::min(r->right() + 1, width);
            if (from < to) std::memcpy(target + from, out + from, size_t(to - from) * 4);
        }
    }
}

QImage unpack(const Packed& p) {
    QImage img(p.size, QImage::Format_RGB32);
    unpackTo(p, p.size, QRegion(QRect(QPoint(0, 0), p.size)),
             [&](int y) { return reinterpret_cast<quint32*>(img.scanLine(y)); });
    return img;
}

// Used on the UI thread only; a picture being painted elsewhere waits in pending. Two
// designs with the same picture share one packed copy.
QHash<QString, std::shared_ptr<const Packed>>& pictures() {
    static QHash<QString, std::shared_ptr<const Packed>> cache;
    return cache;
}
QHash<QString, std::shared_future<std::shared_ptr<const Packed>>>& pending() {
    static QHash<QString, std::shared_future<std::shared_ptr<const Packed>>> jobs;
    return jobs;
}

// Results of painting ahead that nobody waits for any more.
std::vector<std::shared_future<std::shared_ptr<const Packed>>>& leftBehind() {
    static std::vector<std::shared_future<std::shared_ptr<const Packed>>> jobs;
    return jobs;
}

// The threads painting ahead. Each is joined, not left to run on its own: a thread still
// destroying what it painted with as the program ends would outlive the toolkit.
struct Painters {
    std::vector<std::thread> threads;
    ~Painters() { joinAll(); }
    void joinAll() {
        for (std::thread& t : threads)
            if (t.joinable()) t.join();
        threads.clear();
    }
};
Painters& painters() {
    static Painters p;
    return p;
}

std::shared_ptr<const Packed> keep(const QString& key, std::shared_ptr<const Packed> p) {
    for (const auto& other : std::as_const(pictures())) {
        if (other->hash == p->hash && other->size == p->size && other->words == p->words) {
            p = other;
            break;
        }
    }
    pictures().insert(key, p);
    return p;
}

// The picture when it is kept or painted ahead already; null while it is not.
std::shared_ptr<const Packed> keptOrDone(const ScreenDesign& d, Edition e) {
    const QString key = pictureKey(d, e);
    if (auto it = pictures().find(key); it != pictures().end()) return *it;
    if (auto it = pending().find(key);
        it != pending().end() &&
        it->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        auto p = keep(key, it->get());
        pending().erase(it);
        return p;
    }
    return nullptr;
}

std::shared_ptr<const Packed> packed(const ScreenDesign& d, Edition e) {
    if (auto p = keptOrDone(d, e)) return p;
    // A picture not painted ahead yet is painted here rather than waited for behind the
    // others.
    const QString key = pictureKey(d, e);
    if (auto it = pending().find(key); it != pending().end()) {
        leftBehind().push_back(*it);
        pending().erase(it);
    }
    return keep(key, std::make_shared<const Packed>(pack(paintPicture(d, e))));
}

}  // namespace

void prepaintBackgrounds(std::vector<ScreenDesign> designs, Edition e) {
    using Result = std::promise<std::shared_ptr<const Packed>>;
    auto jobs = std::make_shared<std::vector<std::pair<ScreenDesign, Result>>>();
    for (ScreenDesign& d : designs) {
        const QString key = pictureKey(d, e);
        if (!d.background || pictures().contains(key) || pending().contains(key)) continue;
        jobs->emplace_back(std::move(d), Result());
        pending().insert(key, jobs->back().second.get_future().share());
    }
    if (jobs->empty()) return;
    painters().threads.emplace_back([jobs, e] {
        for (auto& [d, result] : *jobs)
            result.set_value(std::make_shared<const Packed>(pack(paintPicture(d, e))));
#ifdef __GLIBC__
        // The whole pictures painted here are gone: their memory goes back to the system
        // rather than staying with this thread's heap.
        malloc_trim(0);
#endif
    });
}

void finishBackgroundPictures() {
    for (const auto& job : std::as_const(pending())) job.wait();
    for (const auto& job : leftBehind()) job.wait();
    painters().joinAll();
}

QPixmap backgroundPicture(const ScreenDesign& d, Edition e) {
    return QPixmap::fromImage(unpack(*packed(d, e)));
}

bool paintBackgroundInto(QImage& target, QPoint offset, const QRegion& area, const ScreenDesign& d,
                         Edition e) {
    const QImage::Format f = target.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied &&
        f != QImage::Format_ARGB32)
        return false;
    // Opaque: a 32-bit picture of the ground is the same in each of these formats. A window
    // shorter than its edition's shows the top-left part of the picture.
    if (const auto p = keptOrDone(d, e); p && target.rect().contains(offset)) {
        const QSize part(target.width() - offset.x(), target.height() - offset.y());
        unpackTo(*p, part, area, [&](int y) {
            return reinterpret_cast<quint32*>(target.scanLine(offset.y() + y)) + offset.x();
        });
        return true;
    }
    // Not painted yet: painted straight into the target, not waited for, and with no picture
    // of the window's size beside it (fresh memory, which is slow to touch the first time).
    // The picture kept for later visits comes from painting ahead.
    paintPictureAt(target, offset, d, e, &area);
    return true;
}

size_t keptPictureBytes() {
    size_t n = 0;
    QSet<const Packed*> seen;
    for (const auto& p : std::as_const(pictures()))
        if (!seen.contains(p.get())) {
            seen.insert(p.get());
            n += p->words.size() * 4;
        }
    return n;
}

}  // namespace bs
