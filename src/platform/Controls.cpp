#include "platform/Controls.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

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
    if (f.stretch != 100) font.setStretch(f.stretch);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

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
                return QColor(0x00, 0x00, 0x80);  // highlight
            case 0x0F:
                return QColor(0xD4, 0xD0, 0xC8);  // button face
            case 0x12:
                return Qt::black;  // button text
            default:
                return QColor(0xD4, 0xD0, 0xC8);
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

Label::Label(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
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
    fit();
    update();
}

void Label::fit() {
    if (!autoSize_) return;
    const QFontMetrics fm(font());
    resize(fm.horizontalAdvance(caption_) + (border_ ? 4 : 0), fm.height() + (border_ ? 4 : 0));
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) p.fillRect(rect(), back_);
    const int inset = border_ ? 2 : 0;
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (caption_.isEmpty()) return;
    p.setPen(isEnabled() ? fore_ : QColor(Qt::gray));
    p.setFont(font());
    const QFontMetrics fm(font());
    const QRect area = rect().adjusted(inset, inset, -inset, -inset);
    const QStringList lines =
        autoSize_ ? QStringList{caption_} : wrapCaption(caption_, fm, area.width());
    int y = area.top();
    for (const QString& line : lines) {
        int x = area.left();
        const int w = fm.horizontalAdvance(line);
        if (align_ == Align::Right) x = area.right() + 1 - w;
        if (align_ == Align::Center) x = area.left() + (area.width() - w) / 2;
        p.drawText(x, y + fm.ascent(), line);
        y += fm.height();
        if (y > area.bottom()) break;
    }
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick();
}

ScreenWindow::ScreenWindow(const QString& caption, QSize size, QPixmap background)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      background_(std::move(background)) {
    setWindowTitle(caption);
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setAutoFillBackground(false);
}

QSize devicePixels(QSize logical, double ratio) {
    return {int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))};
}

QPoint windowPlace(const QRect& screen, QSize window) {
    return {screen.x() + std::max(0, (screen.width() - window.width()) / 2),
            screen.y() + std::max(0, (screen.height() - window.height()) / 2)};
}

void ScreenWindow::present() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        home_ = windowPlace(s->geometry(), frameGeometry().size());
        move(*home_);
    }
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
    setFocus();
}

void ScreenWindow::paintEvent(QPaintEvent* e) {
    if (backgroundSource_) {
        background_ = backgroundSource_();
        backgroundSource_ = nullptr;
    }
    QPainter p(this);
    if (background_.isNull())
        p.fillRect(e->rect(), QColor(0xD4, 0xD0, 0xC8));
    else
        p.drawPixmap(e->rect(), background_, e->rect());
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
    if (ch && onKey) onKey(ch);
}

void ScreenWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (!movable_ && home_ && isVisible() && pos() != *home_) move(*home_);
}

void ScreenWindow::closeEvent(QCloseEvent* e) {
    // The program decides what a close box does (it ends the program); the window is
    // destroyed by the program, never by the toolkit.
    e->ignore();
    if (onCloseBox) onCloseBox();
}

}  // namespace bs
