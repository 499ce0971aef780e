#include "platform/Controls.h"

#include <QAction>
#include <QBuffer>
#include <QCache>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <QThreadPool>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>

#include "platform/SafeFile.h"

namespace bs {

QFont makeFont(const FontDef& f) {
    QString family = QString::fromLatin1(f.family);
    if (family.compare("Arial", Qt::CaseInsensitive) == 0 ||
        family.compare("MS Sans Serif", Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(f.points * 96.0 / 72.0))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Every caption is in one Latin font that holds all its letters, so no fallback font is
    // merged in: a merging font is a second entry in the toolkit's font cache, and with both
    // the fonts of every screen pass the cache's budget, whose housekeeping timer then keeps
    // waking an idle program.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

// The desktop's colours that are not black or white.
constexpr QColor kDesktopButtonFace{0xD4, 0xD0, 0xC8};
constexpr QColor kDesktopHighlight{0x00, 0x00, 0x80};

QColor vbColor(quint32 v) {
    if (v & 0x80000000u) {
        switch (v & 0xFF) {
            case 0x05:
                return Qt::white;  // window background
            case 0x08:
                return Qt::black;  // window text
            case 0x0E:
                return Qt::white;  // highlight text
            case 0x0D:
                return kDesktopHighlight;
            case 0x0F:
                return kDesktopButtonFace;
            case 0x12:
                return Qt::black;  // button text
            default:
                return kDesktopButtonFace;
        }
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QStringList wrapCaption(const QString& text, const QFontMetrics& fm, int width) {
    QStringList lines;
    for (const QString& para : text.split('\n')) {
        QString line;
        int i = 0;
        const int n = int(para.size());
        while (i < n) {
            // The next token: one blank, or a run of non-blanks.
            int j = i + 1;
            if (para[i] != ' ')
                while (j < n && para[j] != ' ') ++j;
            const QString tok = para.mid(i, j - i);
            if (line.isEmpty() || fm.horizontalAdvance(line + tok) <= width) {
                line += tok;
                i = j;
                continue;
            }
            // Does not fit: the line breaks here. A run of blanks that reaches the edge
            // ends the line, so the words after it start the next one.
            lines << line;
            line.clear();
            if (tok == " ")
                while (i < n && para[i] == ' ') ++i;
        }
        lines << line;
    }
    return lines;
}

namespace {
// A caption broken into lines for a font and a width, each line with its width, and the
// font's line height and letter size.
struct CaptionLines {
    QStringList lines;
    QList<int> widths;
    int lineHeight = 0;
    int pixelSize = 0;
};

// What tells one font from another for the caches below. The toolkit's own key spells out
// every attribute as text: made twice for each of a board's thirty labels at every showing,
// it took a sixth of a millisecond of the switch.
QString fontKey(const QFont& f) {
    const int pointSize64 = int(std::lround(f.pointSizeF() * 64));
    const uint flags = uint(f.italic()) | uint(f.underline()) << 1 | uint(f.strikeOut()) << 2 |
                       uint(f.overline()) << 3 | uint(f.kerning()) << 4 | uint(f.fixedPitch()) << 5;
    const int numbers[] = {f.pixelSize(),
                           pointSize64 & 0xFFFF,
                           (pointSize64 >> 16) & 0xFFFF,
                           f.weight(),
                           f.stretch(),
                           int(flags),
                           int(f.styleStrategy()),
                           int(f.hintingPreference()),
                           int(f.capitalization()),
                           int(std::lround(f.letterSpacing() * 64)),
                           int(std::lround(f.wordSpacing() * 64))};
    QString key = f.family();
    key.reserve(key.size() + 1 + int(std::size(numbers)));
    key += QChar(0x1F);
    for (int n : numbers) key += QChar(char16_t(n));
    return key;
}

// Breaking a caption measures every longer piece of each line again, so a screen full of
// text takes milliseconds to lay out: the lines are kept for the next showing (and for the
// first one, once the labels were drawn ahead). Bounded by the characters kept.
CaptionLines captionLines(const QString& caption, const QFont& font, const QString& fontKey,
                          int width, bool oneLine) {
    static QCache<QString, CaptionLines> cache(1 << 18);
    const QString key =
        fontKey + QChar(0x1F) + QString::number(oneLine ? -1 : width) + QChar(0x1F) + caption;
    if (const CaptionLines* kept = cache.object(key)) return *kept;
    const QFontMetrics fm(font);
    CaptionLines made;
    made.lines = oneLine ? QStringList{caption} : wrapCaption(caption, fm, width);
    for (const QString& line : std::as_const(made.lines)) made.widths << fm.horizontalAdvance(line);
    made.lineHeight = fm.height();
    made.pixelSize = QFontInfo(font).pixelSize();
    // One too big to keep is dropped at once, laid out again at its next paint.
    cache.insert(key, new CaptionLines(made), std::max<qsizetype>(1, key.size()));
    return made;
}

// A line of text shaped once for its font, for every label that shows it: a screen's labels
// are made anew at each visit, and shaping the help screen's text again took a millisecond
// of every switch to it. Bounded by the characters kept.
QStaticText shapedLine(const QString& line, const QFont& font, const QString& fontKey) {
    static QCache<QString, QStaticText> cache(1 << 15);
    const QString key = fontKey + QChar(0x1F) + line;
    if (const QStaticText* kept = cache.object(key)) return *kept;
    QStaticText made(line);
    made.setTextFormat(Qt::PlainText);
    made.prepare(QTransform(), font);
    cache.insert(key, new QStaticText(made), std::max<qsizetype>(1, key.size()));
    return made;
}

// The toolkit keeps rendered letters only up to this size; larger ones are filled as
// outlines at every paint, a millisecond and more for a letter board's 26.
constexpr int kLargestCachedLetters = 64;
// Letters up to the boards' size are kept as pictures of their own (the upper and lower
// case of a board, about 1.3 MB in the largest edition); the few giant ones of the number
// and random-letter screens are filled as outlines, not kept at a quarter megabyte each.
constexpr int kLargestKeptLetters = 160;

// A line of such large letters drawn once into a picture of its own, kept for every label
// that shows it in that font and colour; placed by its offset from the line's top-left.
struct LargeLine {
    QImage picture;
    QPoint offset;
};

QString largeLineKey(const QString& line, const QString& fontKey, const QColor& colour) {
    const QRgb argb = colour.rgba();
    return fontKey + QChar(0x1F) + QChar(char16_t(argb >> 16)) + QChar(char16_t(argb & 0xFFFF)) +
           line;
}

// `key` is largeLineKey() of the line, font and colour.
LargeLine largeLine(const QString& key, const QString& line, const QFont& font,
                    const QColor& colour) {
    // Older ones make way for new ones beyond this: a board's letters are painted again
    // when the board visited last had other colours.
    static QCache<QString, LargeLine> cache(3 << 19);
    if (const LargeLine* kept = cache.object(key)) return *kept;
    const QFontMetrics fm(font);
    // The letters' ink only, a pixel of edge around it: a picture of the whole line height
    // and advance would be about half as large again.
    const QRect area = fm.boundingRect(line).adjusted(-1, -1, 1, 1);
    LargeLine made{QImage(area.size(), QImage::Format_ARGB32_Premultiplied),
                   QPoint(area.left(), fm.ascent() + area.top())};
    made.picture.fill(Qt::transparent);
    {
        QPainter p(&made.picture);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(-area.left(), -area.top(), line);
    }
    cache.insert(key, new LargeLine(made), std::max<qsizetype>(1, made.picture.sizeInBytes()));
    return made;
}
}  // namespace

struct Label::Layout {
    QString caption;
    int width = 0;
    bool oneLine = false;
    QColor colour;
    CaptionLines lines;
    bool kept = false;     // its letters drawn from kept pictures (largeLine)
    QStringList keptKeys;  // each line's largeLineKey(), when kept
    // Otherwise each line shaped once: drawing a shaped line again places its letters from
    // the toolkit's caches, where drawing the string would shape it again at every paint.
    QList<QStaticText> shaped;
};

Label::Label(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

Label::~Label() = default;

void Label::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) layout_.reset();
    QWidget::changeEvent(e);
}

const Label::Layout& Label::layout(int width, const QColor& colour) {
    const bool oneLine = autoSize_;
    // A single-line caption is laid out whatever the width; only kept letters have a colour.
    if (layout_ && layout_->caption == caption_ && layout_->oneLine == oneLine &&
        (oneLine || layout_->width == width) && (!layout_->kept || layout_->colour == colour))
        return *layout_;
    auto l = std::make_unique<Layout>();
    l->caption = caption_;
    l->width = width;
    l->oneLine = oneLine;
    l->colour = colour;
    const QString key = fontKey(font());
    l->lines = captionLines(caption_, font(), key, width, oneLine);
    const int letterSize = l->lines.pixelSize;
    l->kept = letterSize > kLargestCachedLetters && letterSize <= kLargestKeptLetters;
    for (const QString& line : std::as_const(l->lines.lines)) {
        if (l->kept) {
            l->keptKeys << largeLineKey(line, key, colour);
        } else {
            l->shaped << shapedLine(line, font(), key);
        }
    }
    layout_ = std::move(l);
    return *layout_;
}

void Label::setCaption(const QString& c) {
    if (c == caption_) return;
    caption_ = c;
    fit();
    update();
}
void Label::setForeColor(const QColor& c) {
    fore_ = c;
    update();
}
void Label::setBackColor(const QColor& c) {
    back_ = c;
    update();
}
void Label::setTransparent(bool t) {
    transparent_ = t;
    update();
}
void Label::setBorder(bool b) {
    border_ = b;
    update();
}
void Label::setAlignment(Align a) {
    align_ = a;
    update();
}
void Label::setAutoSize(bool a) {
    autoSize_ = a;
    fit();
}
void Label::setLabelFont(const QFont& f) {
    setFont(f);
    layout_.reset();
    fit();
    update();
}

void Label::fit() {
    if (!autoSize_) return;
    const QFontMetrics fm(font());
    resize(fm.horizontalAdvance(caption_) + (border_ ? 4 : 0), fm.height() + (border_ ? 4 : 0));
}

QRect Label::textArea() const {
    const int inset = border_ ? 2 : 0;
    return rect().adjusted(inset, inset, -inset, -inset);
}

QColor Label::textColour() const {
    return isEnabled() ? fore_ : QColor(Qt::gray);
}

void Label::layOutAhead() {
    if (!caption_.isEmpty()) layout(textArea().width(), textColour());
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) p.fillRect(rect(), back_);
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (caption_.isEmpty()) return;
    const QColor colour = textColour();
    const QRect area = textArea();
    const Layout& l = layout(area.width(), colour);
    const CaptionLines& laid = l.lines;
    const bool kept = l.kept;
    if (!kept) {
        p.setPen(colour);
        p.setFont(font());
    }
    int y = area.top();
    for (qsizetype i = 0; i < laid.lines.size(); ++i) {
        int x = area.left();
        const int w = laid.widths[i];
        if (align_ == Align::Right) x = area.right() + 1 - w;
        if (align_ == Align::Center) x = area.left() + (area.width() - w) / 2;
        if (kept) {
            const LargeLine drawn = largeLine(l.keptKeys[i], laid.lines[i], font(), colour);
            p.drawImage(QPoint(x, y) + drawn.offset, drawn.picture);
        } else {
            p.drawStaticText(x, y, l.shaped[i]);
        }
        y += laid.lineHeight;
        if (y > area.bottom()) break;
    }
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick();
}

WindowContents::WindowContents(const QString& caption) : caption_(caption) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

ScreenWindow::ScreenWindow(const QString& caption, QSize size, QPixmap background)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      contents_(new WindowContents(caption)) {
    contents_->background_ = std::move(background);
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setAutoFillBackground(false);
    // The same colours whether the window is active or not: a window that becomes active
    // would otherwise paint itself whole a second time right after it is shown.
    QPalette pal = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        pal.setBrush(QPalette::Inactive, r, pal.brush(QPalette::Active, r));
    }
    setPalette(pal);
    adopt(contents_);
}

void ScreenWindow::focusInEvent(QFocusEvent*) {
    // Nothing on the window shows the focus: no repaint of the whole window.
}

void ScreenWindow::focusOutEvent(QFocusEvent*) {}

QSize devicePixels(QSize logical, double ratio) {
    return {int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))};
}

QPoint windowPlace(const QRect& screen, QSize window) {
    return {screen.x() + std::max(0, (screen.width() - window.width()) / 2),
            screen.y() + std::max(0, (screen.height() - window.height()) / 2)};
}

QPoint centredClient(const QRect& screen, QSize client, const QMargins& frame) {
    return windowPlace(screen, client.grownBy(frame)) + QPoint(frame.left(), frame.top());
}

QMargins ScreenWindow::frame() const {
    // The window system frames a window when it first shows it: until then a window is
    // placed as if it had the frame last seen around a shown one (all are framed alike).
    static QMargins seen;
    if (const QWindow* w = windowHandle(); w && isVisible()) {
        const QMargins m = w->frameMargins();
        if (!m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0)
            seen = m;
    }
    return seen;
}

void ScreenWindow::placeCentred() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        // The window as the user sees it, frame included, is centred; its inside is placed,
        // which every window system takes as given whether or not it has framed it yet.
        WindowContents& c = *contents_;
        c.placedIn = frame();
        c.home = centredClient(s->geometry(), size(), c.placedIn);
        // A window about to be shown is given its place whatever it had, so the window
        // system takes it as asked for and does not choose one of its own.
        if (!isVisible()) {
            shownInPlace_ = false;
            setGeometry(QRect(*c.home, size()));
        } else if (geometry().topLeft() != *c.home) {
            setGeometry(QRect(*c.home, size()));
        }
    }
}

void ScreenWindow::keepPlace() {
    const WindowContents& c = *contents_;
    if (!c.home || !isVisible()) return;
    const bool moved = geometry().topLeft() != *c.home;
    // Only a window painted in its place can have been moved by the child: a move before
    // that is the window system's, choosing a place of its own.
    if (moved && c.movable && shownInPlace_) return;
    if (frame() != c.placedIn)
        placeCentred();  // framed since, or otherwise than the frame it was placed for
    else if (moved)
        setGeometry(QRect(*c.home, size()));
}

void ScreenWindow::takeFocus() {
    if (!isActiveWindow() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
    setFocus();
}

void ScreenWindow::present(bool centred) {
    if (centred) placeCentred();
    // A window left minimised (the help screen beside the create-words screen) comes back.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    takeFocus();
}

namespace {
// Title bar buttons a shown window can be given or lose without being made anew.
constexpr Qt::WindowFlags kTitleButtons =
    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
}  // namespace

bool ScreenWindow::canTakeContentsOf(const ScreenWindow& other) const {
    // Walked by hand: asked at every switch, for two windows of some thirty controls each.
    std::function<bool(const QObject&)> holdsWindow = [&](const QObject& o) {
        for (const QObject* c : o.children()) {
            if (!c->isWidgetType()) continue;
            const auto* w = static_cast<const QWidget*>(c);
            if (w->isWindow() || w->internalWinId() != 0 || holdsWindow(*w)) return true;
        }
        return false;
    };
    // A layout belongs to its window: one laid out is not taken apart.
    return &other != this && isVisible() && !isMinimized() && !other.isVisible() &&
           (windowFlags() & ~kTitleButtons) == (other.windowFlags() & ~kTitleButtons) &&
           !layout() && !other.layout() && !holdsWindow(*this) && !holdsWindow(other);
}

void ScreenWindow::adopt(WindowContents* contents) {
    contents_ = contents;
    contents->setParent(this);
    contents->setGeometry(rect());
    contents->show();
    // The picture is asked for again at the next whole paint.
    if (contents->backgroundSource) contents->background_ = QPixmap();
    setWindowTitle(contents->caption_);
}

void ScreenWindow::setTitleButtons(Qt::WindowFlags flags) {
    // The window system is told of the new buttons on the window as it is; setWindowFlags
    // would make the window anew, unmapped.
    overrideWindowFlags(flags);
    if (QWindow* w = windowHandle()) w->setFlags(flags);
}

void ScreenWindow::exchangeContents(ScreenWindow& other, bool centred) {
    // A window of another size (a picker a few pixels shorter than the menu) or other title
    // bar buttons (a reading screen without a minimise button) is still cheaper to change on
    // the screen than to map anew: the sizes and the buttons go with the contents.
    if (size() != other.size()) {
        const QSize mine = size();
        setFixedSize(other.size());
        other.setFixedSize(mine);
    }
    if (windowFlags() != other.windowFlags()) {
        const Qt::WindowFlags mine = windowFlags();
        setTitleButtons(other.windowFlags());
        other.setTitleButtons(mine);
    }
    WindowContents* mine = contents_;
    adopt(other.contents_);
    other.adopt(mine);
    if (centred) placeCentred();
    takeFocus();
    update();
}

void ScreenWindow::paintNow() {
    // Off the screen nothing is seen: tests leave the painting to the event loop.
    if (isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen")) paintWhole();
}

void ScreenWindow::paintWhole() {
    // Every control shown asks to be painted by an event of its own; taken first, they are
    // painted with the rest now rather than in a second whole paint right after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    repaint();
}

void ScreenWindow::paintEvent(QPaintEvent* e) {
    // A window is painted first once it is on the screen, framed by then.
    if (e->rect() == rect()) {
        keepPlace();
        shownInPlace_ = true;
    }
    WindowContents& c = *contents_;
    if (c.background_.isNull() && c.backgroundPainter && e->rect() == rect()) {
        // The first paint of a shown window: the background goes straight into the
        // window's picture when that is an image of ours to write, placed by translation.
        QPainter p(this);
        QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
        const QTransform t = p.deviceTransform();
        if (target && target->devType() == QInternal::Image &&
            t.type() <= QTransform::TxTranslate) {
            auto* img = static_cast<QImage*>(target);
            p.end();
            // A label that fills its cell is painted right after over all of it: the
            // ground under it would be written for nothing (a letter board's cells are
            // a third of the window).
            QRegion covered;
            for (QObject* o : c.children()) {
                const auto* l = dynamic_cast<const Label*>(o);
                if (l && !l->transparent() && l->isVisible()) covered += l->geometry();
            }
            if (c.backgroundPainter(*img, QPoint(int(t.dx()), int(t.dy())),
                                    e->region().subtracted(covered)))
                return;
        }
    }
    if (c.background_.isNull() && c.backgroundSource) c.background_ = c.backgroundSource();
    QPainter p(this);
    if (c.background_.isNull())
        p.fillRect(e->rect(), kDesktopButtonFace);
    else
        p.drawPixmap(e->rect(), c.background_, e->rect());
}

void ScreenWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A hidden window holds no picture: the source gives it again at its next paint.
    if (contents_->backgroundSource) contents_->background_ = QPixmap();
}

int ScreenWindow::keyChar(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        default:
            break;
    }
    const QString t = e->text();
    if (t.isEmpty() || t[0].unicode() == 0) return 0;
    return t[0].unicode();
}

void ScreenWindow::keyPressEvent(QKeyEvent* e) {
    const int ch = keyChar(e);
    // A copy runs: the key may give the window another screen's handler.
    if (const auto handler = contents_->onKey; ch && handler) handler(ch);
}

void ScreenWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    keepPlace();
}

void ScreenWindow::closeEvent(QCloseEvent* e) {
    // The program decides what a close box does (it ends the program); the window is
    // destroyed by the program, never by the toolkit.
    e->ignore();
    if (const auto handler = contents_->onCloseBox) handler();
}

}  // namespace bs

namespace bs {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

namespace {

// A JPEG cut short decodes with its lower part grey: it must have its end-of-image mark.
bool truncatedJpeg(const QByteArray& bytes) {
    if (!bytes.startsWith(QByteArray("\xFF\xD8", 2))) return false;
    return bytes.lastIndexOf(QByteArray("\xFF\xD9", 2)) < 2;
}

// The JPEG decoder fills what it could not decode with grey and says so only in a warning
// to the toolkit's log: data that ends early (an end mark put after a cut does not make
// the picture whole) or that is damaged. A decode counts those warnings of its own thread.
thread_local int* jpegDamage = nullptr;
QtMessageHandler passOn = nullptr;

bool damageWarning(const QString& msg) {
    return msg.contains(QLatin1String("Premature end"), Qt::CaseInsensitive) ||
           msg.contains(QLatin1String("premature end of data segment")) ||
           msg.contains(QLatin1String("bad Huffman code")) ||
           msg.contains(QLatin1String("instead of RST"));
}

void catchJpegDamage(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (jpegDamage && type == QtWarningMsg && damageWarning(msg)) {
        ++*jpegDamage;
        return;
    }
    if (passOn) passOn(type, context, msg);
}

QByteArray readBytes(const QString& hostPath) {
    // A regular file of a picture's size only: a pipe, a device or a huge file is no picture.
    return readWhole(hostPath, kMaxPictureBytes).bytes;
}

// Decoded by content, whatever the file's name; null when it cannot be decoded whole.
QImage decode(QByteArray bytes) {
    static std::once_flag catching;
    std::call_once(catching, [] { passOn = qInstallMessageHandler(catchJpegDamage); });
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    int damage = 0;
    jpegDamage = &damage;
    QImage img = reader.read();
    jpegDamage = nullptr;
    return damage > 0 || truncatedJpeg(bytes) ? QImage() : img;
}

QImage stretchedTo(const QImage& picture, QSize size) {
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct Decoded {
    QByteArray bytes;
    QImage picture;
    QImage stretched;  // when asked for
};

// Pictures decoded ahead, by host path, newest last. Used on the UI thread only; each
// result is made on a thread of the pool (which the application waits for as it ends).
constexpr int kKeptAhead = 3;
std::vector<std::pair<QString, std::shared_future<Decoded>>>& decodedAhead() {
    static std::vector<std::pair<QString, std::shared_future<Decoded>>> kept;
    return kept;
}

}  // namespace

void PictureBox::decodeAhead(const QString& hostPath, QSize stretchTo) {
    auto& kept = decodedAhead();
    for (const auto& [path, job] : kept)
        if (path == hostPath) return;
    auto result = std::make_shared<std::promise<Decoded>>();
    kept.emplace_back(hostPath, result->get_future().share());
    if (kept.size() > size_t(kKeptAhead)) kept.erase(kept.begin());
    QThreadPool::globalInstance()->start([hostPath, stretchTo, result] {
        Decoded d;
        d.bytes = readBytes(hostPath);
        d.picture = decode(d.bytes);
        if (!d.picture.isNull() && !stretchTo.isEmpty())
            d.stretched = stretchedTo(d.picture, stretchTo);
        result->set_value(std::move(d));
    });
}

bool PictureBox::load(const QString& hostPath) {
    // The file is read once, and decoded from memory (or taken decoded ahead).
    const QByteArray bytes = readBytes(hostPath);
    // The very picture shown already (a page shown twice in one step) is not decoded again.
    if (!picture_.isNull() && !bytes.isEmpty() && bytes == bytes_) return true;
    QImage img, stretched;
    auto& kept = decodedAhead();
    const auto ahead =
        std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == hostPath; });
    if (ahead != kept.end()) {
        const Decoded d = ahead->second.get();
        kept.erase(ahead);
        if (d.bytes == bytes) {
            img = d.picture;
            stretched = d.stretched;
        }
    }
    if (img.isNull()) img = decode(bytes);
    if (img.isNull()) {
        clear();
        return false;
    }
    picture_ = std::move(img);
    bytes_ = bytes;
    stretched_ = std::move(stretched);  // kept only while it has the box's size
    fit();
    update();
    return true;
}

void PictureBox::warmUpDecoders() {
    QImage tiny(8, 8, QImage::Format_RGB32);
    tiny.fill(Qt::white);
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    QImageWriter(&file, "jpeg").write(tiny);
    file.seek(0);
    // By content, as load decides: every decoder is asked whether it can read it.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    reader.read();
}

void PictureBox::clear() {
    picture_ = QImage();
    bytes_.clear();
    stretched_ = QImage();
    update();
}

void PictureBox::setStretch(bool on) {
    stretch_ = on;
    fit();
    update();
}

void PictureBox::setAutoSizeToPicture(bool on) {
    autoSize_ = on;
    fit();
}

void PictureBox::setBorder(bool on) {
    border_ = on;
    update();
}

void PictureBox::fit() {
    if (autoSize_ && !stretch_ && !picture_.isNull()) resize(picture_.size());
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) {
        if (stretch_) {
            if (stretched_.size() != size())
                stretched_ =
                    picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            p.drawImage(QPoint(0, 0), stretched_);
        } else {
            p.setClipRect(rect());
            p.drawImage(QPoint(0, 0), picture_);
        }
    }
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick();
}

namespace {

// Keys a text box or list edits or moves by itself, without a character for the filter.
bool isEditingKey(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

// A character the filter sees: printable ones, Backspace, Enter and Esc.
bool isFilteredChar(int ch) {
    return ch >= 32 || ch == 8 || ch == 13 || ch == 27;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setDragEnabled(false);
    setAcceptDrops(false);
    setFrame(true);
}

void TextBox::applyKey(int ch) {
    if (isReadOnly()) return;
    if (ch == 8) {
        backspace();
    } else if (ch >= 32 && ch != 127) {
        QLineEdit::insert(QString(QChar(ch)));
    }
}

void TextBox::paste(const QString& text) {
    if (isReadOnly()) return;
    if (hasSelectedText()) del();
    for (const QChar c : text) {
        const int ch = c.unicode();
        if (ch == '\r' || ch == '\n') continue;  // one line
        const int r = keyFilter ? keyFilter(ch) : ch;
        if (r) applyKey(r);
    }
}

void TextBox::pasteClipboard() {
    if (const QClipboard* cb = QGuiApplication::clipboard()) paste(cb->text());
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    // Whatever the box does with a key, the key is its own: it never reaches the window.
    e->accept();
    if (e->matches(QKeySequence::Paste)) {
        pasteClipboard();
        return;
    }
    if (isEditingKey(e)) {
        QLineEdit::keyPressEvent(e);
        e->accept();
        return;
    }
    const int ch = ScreenWindow::keyChar(e);
    if (!isFilteredChar(ch) || (e->modifiers() & Qt::ControlModifier)) {
        // Copy, cut, select all and the like.
        QLineEdit::keyPressEvent(e);
        e->accept();
        return;
    }
    const int r = keyFilter ? keyFilter(ch) : ch;
    if (r) applyKey(r);
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (onFocusIn) onFocusIn();
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && onFocusOut) onFocusOut();
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the filter as typed text does.
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste")) {
            QObject::disconnect(a, nullptr, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, this, [this] { pasteClipboard(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    // No paste of the selection by the middle button, which would pass by the filter.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setUniformItemSizes(true);
}

void ListBox::setColumns(int n) {
    columns_ = std::max(0, n);
    if (columns_ == 0) {
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    fitColumns();
}

void ListBox::fitColumns() {
    if (columns_ == 0) {
        setGridSize(QSize());
        return;
    }
    const int w = std::max(1, viewport()->width() / columns_);
    setGridSize(QSize(w, QFontMetrics(font()).height() + 2));
}

void ListBox::resizeEvent(QResizeEvent* e) {
    QListWidget::resizeEvent(e);
    fitColumns();
}

void ListBox::applyKey(int ch) {
    if (ch > 32 && ch != 127) keyboardSearch(QString(QChar(ch)));
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    if (isEditingKey(e)) {
        QListWidget::keyPressEvent(e);
        e->accept();
        return;
    }
    e->accept();
    const int ch = ScreenWindow::keyChar(e);
    if (!isFilteredChar(ch) || (e->modifiers() & Qt::ControlModifier)) return;
    const int r = keyFilter ? keyFilter(ch) : ch;
    if (r) applyKey(r);
}

void ListBox::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    if (onFocusIn) onFocusIn();
}

void ListBox::focusOutEvent(QFocusEvent* e) {
    QListWidget::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && onFocusOut) onFocusOut();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()) && onDoubleClick)
        onDoubleClick();
}

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        if (onClick) onClick();
    });
}

}  // namespace bs
