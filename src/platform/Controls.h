#pragma once
// The window toolkit's part of the platform: fixed-size screen windows with a painted
// background, labels (caption, font, colours, border, alignment, word wrap, click),
// picture boxes, one-line text boxes, list boxes and push buttons.
// Both platforms use these same widgets; input reaches the program only through callbacks
// that the screen routes through the event gate.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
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
    ~Label() override;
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
    // Lays the caption out as the next paint will, so that paint finds it done.
    void layOutAhead();
    std::function<void()> onClick;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void fit();
    // Where the caption is written (inside the border), and in what colour.
    QRect textArea() const;
    QColor textColour() const;
    struct Layout;
    // The lines of the last paint for its caption, width, font and colour, with their
    // font's measures and their shaped text or kept letters: kept for the next paint while
    // none of these changes (and gone with the label).
    const Layout& layout(int width, const QColor& colour);
    std::unique_ptr<Layout> layout_;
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
// Where the inside of a window goes (its client area of the given size) so that the window
// with its frame is centred by windowPlace().
QPoint centredClient(const QRect& screen, QSize client, const QMargins& frame);

// Shows a picture file stretched to its box, or at its own size from its top-left corner.
class PictureBox final : public QWidget {
  public:
    explicit PictureBox(QWidget* parent);
    // Decodes by content, whatever the extension (JPEG, BMP, GIF, PNG). A file that cannot
    // be decoded leaves the box empty and returns false: never half a picture.
    bool load(const QString& hostPath);
    // Decodes a small picture made in memory the way load decodes a file, so the decoders
    // are loaded and ready before a screen's first picture is decoded on its way to the
    // screen.
    static void warmUpDecoders();
    // Starts decoding a picture file on a helper thread, for a box that is likely to load
    // it soon (stretched to stretchTo, when given): that load then takes the decoded
    // picture if the file still holds the very bytes decoded. The few pictures asked for
    // last are kept, until loaded.
    static void decodeAhead(const QString& hostPath, QSize stretchTo = QSize());
    void clear();
    bool isEmpty() const { return picture_.isNull(); }
    void setStretch(bool on);
    bool stretch() const { return stretch_; }
    // At its own size, the box takes the picture's size.
    void setAutoSizeToPicture(bool on);
    void setBorder(bool on);
    QSize pictureSize() const { return picture_.size(); }
    std::function<void()> onClick;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void fit();
    QImage picture_;
    QByteArray bytes_;  // the file's bytes the picture was decoded from
    // The picture stretched to the box, made at its first paint at this size and kept
    // for the next ones.
    QImage stretched_;
    bool stretch_ = true;
    bool autoSize_ = false;
    bool border_ = false;
};

// A one-line text box. Every character typed or pasted passes the key filter first.
class TextBox final : public QLineEdit {
  public:
    explicit TextBox(QWidget* parent);
    // Given the character a key gives (as ScreenWindow::keyChar); returns the character to
    // take, or 0 to swallow the key.
    std::function<int(int ch)> keyFilter;
    std::function<void()> onFocusIn;
    std::function<void()> onFocusOut;
    // Text put in as a paste (Ctrl+V, the context menu, or by the program): each
    // character through the filter.
    void paste(const QString& text);
    void insert(const QString& text) { paste(text); }
    void pasteClipboard();
    // What a key the filter let through does: Backspace 8 deletes, Enter and Esc do
    // nothing, other characters are inserted at the cursor.
    void applyKey(int ch);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A list box of one column, or of several (items top to bottom, then sideways).
class ListBox final : public QListWidget {
  public:
    explicit ListBox(QWidget* parent);
    void setColumns(int n);
    int columns() const { return columns_; }
    std::function<void()> onFocusIn;
    std::function<void()> onFocusOut;
    std::function<void()> onDoubleClick;
    std::function<int(int ch)> keyFilter;
    // What a character the filter let through does: a letter or digit moves to the next
    // item starting with it.
    void applyKey(int ch);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void fitColumns();
    int columns_ = 0;
};

class PushButton final : public QPushButton {
  public:
    explicit PushButton(QWidget* parent);
    std::function<void()> onClick;
};

class ScreenWindow;

// What a screen puts in a window, in one object: its controls (children of this widget,
// which covers the window), caption, background, key and close-box handlers, whether the
// window may be moved and where it was placed. A window shows one at a time; a screen
// shown in place of another takes the window with the whole of its own, so nothing of the
// screen left stays in the window's behaviour.
class WindowContents final : public QWidget {
  public:
    explicit WindowContents(const QString& caption);
    const QString& caption() const { return caption_; }

    // A window that is not movable goes back to its place when it is dragged away.
    bool movable = true;
    // Where the window's inside was placed for these contents, and the frame it was
    // centred with.
    std::optional<QPoint> home;
    QMargins placedIn;
    // Where the background comes from: asked for at the first paint after each show (a
    // hidden window lets its picture go).
    std::function<QPixmap()> backgroundSource;
    // Paints the background straight into the window's own picture (target, with the
    // window's top-left at offset), only within area (in the window's coordinates); false
    // when it cannot, and the source is used instead. A whole-window paint then needs no
    // picture of its own.
    std::function<bool(QImage& target, QPoint offset, const QRegion& area)> backgroundPainter;
    std::function<void(int)> onKey;  // the key's character code
    std::function<void()> onCloseBox;

  private:
    friend class ScreenWindow;
    QString caption_;
    QPixmap background_;  // the picture while shown
};

class ScreenWindow final : public QWidget {
  public:
    ScreenWindow(const QString& caption, QSize size, QPixmap background);
    // Show with the keyboard focus, centred on the screen or where the window system puts
    // a new window.
    void present(bool centred = true);
    // What the window shows now; controls are made as its children.
    WindowContents& contents() const { return *contents_; }

    // Whether this shown window can take over the contents of the other, hidden one: the
    // same kind of window but for its title bar buttons, and neither holding a window of its
    // own inside (a video).
    bool canTakeContentsOf(const ScreenWindow& other) const;
    // The two windows exchange their contents whole, their sizes and their title bar buttons.
    // The shown window stays on the screen with the other's, repainted whole; the other,
    // hidden, holds this one's. A shown window keeps the memory it is drawn into, which a newly
    // shown window would have to be given and filled first: most of the time of showing a new
    // window.
    void exchangeContents(ScreenWindow& other, bool centred);
    // Paints what is due now and sends it to the screen, rather than once the handler that
    // showed it is done: what the handler does next (a sound started, a file read) comes
    // after the child sees the screen.
    void paintNow();
    // The same wherever the window is (tests too): the window painted whole at once, with
    // the controls just shown in it in the same paint.
    void paintWhole();

    // The character a key press gives: letters in their case, digits, Esc 27, Enter 13.
    static int keyChar(const QKeyEvent* e);

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

  private:
    void placeCentred();
    // The frame around the window on the screen (none on a bare X server).
    QMargins frame() const;
    // Centred again once framed otherwise than it was placed for; a window that is not
    // movable goes back to its place.
    void keepPlace();
    // Raised and made active unless it is already, with the keyboard focus.
    void takeFocus();
    // Shows these contents: the one place where a window takes what a screen put in it.
    void adopt(WindowContents* contents);
    // Other title bar buttons for the window as it is, shown or not.
    void setTitleButtons(Qt::WindowFlags flags);
    WindowContents* contents_;
    bool shownInPlace_ = false;  // painted since it was shown there
};

}  // namespace bs
