#pragma once
// The window toolkit's part of the platform: fixed-size screen windows with a painted
// background, and labels (caption, font, colours, border, alignment, word wrap, click).
// Both platforms use these same widgets; input reaches the program only through callbacks
// that the screen routes through the event gate.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

namespace bs {

enum class Align { Left = 0, Right = 1, Center = 2 };

struct FontDef {
    const char* family = "Arial";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Percent of the normal width: the substitute of a narrow face is drawn condensed so a
    // caption keeps the width it was designed for.
    int stretch = 100;
};

// A font as the program names it: "Arial" and "MS Sans Serif" are Liberation Sans (a
// metric twin, so captions that break lines with runs of blanks wrap as designed); points
// become pixels at a fixed 96 dpi.
QFont makeFont(const FontDef& f);

// A colour written &H00BBGGRR&; a value with the high bit set names a system colour.
QColor vbColor(quint32 value);

// Lines of a word-wrapped caption: breaks at blanks, keeps runs of blanks inside a line;
// a run that reaches the edge ends the line, so captions can put each sentence on a line
// of its own with a long run of blanks. Explicit line breaks are honoured.
QStringList wrapCaption(const QString& text, const QFontMetrics& fm, int width);

class Label final : public QWidget {
  public:
    explicit Label(QWidget* parent);
    void setCaption(const QString& c);
    const QString& caption() const { return caption_; }
    void setForeColor(const QColor& c);
    QColor foreColor() const { return fore_; }
    void setBackColor(const QColor& c);
    QColor backColor() const { return back_; }
    void setTransparent(bool t);
    bool transparent() const { return transparent_; }
    void setBorder(bool b);
    bool border() const { return border_; }
    void setAlignment(Align a);
    void setAutoSize(bool a);
    void setLabelFont(const QFont& f);
    std::function<void()> onClick;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void fit();
    QString caption_;
    QColor fore_{Qt::black};
    QColor back_;
    bool transparent_ = false;
    bool border_ = false;
    bool autoSize_ = false;
    Align align_ = Align::Left;
};

// A size in the toolkit's logical units as device pixels.
QSize devicePixels(QSize logical, double ratio);

// Where a window of the given size goes on a screen: centred, but never with its top-left
// corner off the screen, so a window larger than the screen shows its title and the start
// of its content.
QPoint windowPlace(const QRect& screen, QSize window);

class ScreenWindow final : public QWidget {
  public:
    ScreenWindow(const QString& caption, QSize size, QPixmap background);
    // Show centred on the screen with the keyboard focus.
    void present();
    // A window that is not movable goes back to its place when it is dragged away.
    void setMovable(bool on) { movable_ = on; }
    bool movable() const { return movable_; }
    // A background still being painted elsewhere: asked for at the first paint.
    void setBackgroundSource(std::function<QPixmap()> source) {
        backgroundSource_ = std::move(source);
    }
    std::function<void(int)> onKey;  // the key's character code
    std::function<void()> onCloseBox;

    // The character a key press gives: letters in their case, digits, Esc 27, Enter 13.
    static int keyChar(const QKeyEvent* e);

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

  private:
    QPixmap background_;
    bool movable_ = true;
    std::optional<QPoint> home_;  // where present() put it
    std::function<QPixmap()> backgroundSource_;
};

}  // namespace bs
