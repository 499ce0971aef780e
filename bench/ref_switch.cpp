// The bare reference for screen switches, the floor for these pixels on this X server: one
// window, made, mapped and focused before the first key, whose content a key replaces with
// the next picture, decoded ahead in the window's own pixel format and painted straight
// into the window at once. Nothing else happens on a key: no window is mapped, resized,
// raised or given the focus, no control is laid out.
//
//   bs_ref_switch [--after <ms>] <picture> [[--after <ms>] <picture>...]
//
// The pictures are grabs of the area the programs' windows take, centred on the screen; the
// window's inside takes exactly that area, so each shows its pixels where they were grabbed.
// "--after <ms>" before a picture: that picture comes a timer interval after its key (a
// screen that puts up its content at its first tick), the timer started at the key.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {

struct Picture {
    QImage image;
    int afterMs = 0;  // shown this long after its key; 0: at once
};

class Shown final : public QWidget {
  public:
    explicit Shown(std::vector<Picture> pictures) : pictures_(std::move(pictures)) {
        setFixedSize(pictures_.front().image.size());
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        setAttribute(Qt::WA_NoSystemBackground, true);
        setFocusPolicy(Qt::StrongFocus);
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { next(); });
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.drawImage(e->rect(), pictures_[current_].image, e->rect());
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Shift, held for "+", is no key of the tour.
        const bool modifier = e->key() >= Qt::Key_Shift && e->key() <= Qt::Key_ScrollLock;
        if (e->isAutoRepeat() || modifier) return;
        const int after = pictures_[(current_ + 1) % pictures_.size()].afterMs;
        if (after > 0)
            timer_.start(after);
        else
            next();
    }

  private:
    void next() {
        current_ = (current_ + 1) % pictures_.size();
        repaint();  // painted and sent to the X server now, not at the next pass of the loop
    }
    std::vector<Picture> pictures_;
    size_t current_ = 0;
    QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<Picture> pictures;
    int after = 0;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--after" && i + 1 < argc) {
            after = std::atoi(argv[++i]);
            continue;
        }
        // The window's format: painting it is a copy of its rows.
        QImage img = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_RGB32);
        if (img.isNull()) return 2;
        if (!pictures.empty() && img.size() != pictures.front().image.size()) return 2;
        pictures.push_back({std::move(img), after});
        after = 0;
    }
    if (pictures.empty()) return 2;
    Shown w(std::move(pictures));
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    const QSize s = w.size();
    w.setGeometry(QRect(g.x() + (g.width() - s.width()) / 2, g.y() + (g.height() - s.height()) / 2,
                        s.width(), s.height()));
    w.show();
    w.activateWindow();
    w.setFocus();
    return app.exec();
}
