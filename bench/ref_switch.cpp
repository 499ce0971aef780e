// The bare reference for screen switches: one prepared window for each picture given
// (made, its native window created and its picture decoded before the first key), shown
// centred one after the other, a key showing the next and hiding the one before.
//
//   bs_ref_switch <picture> [picture...]
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <vector>

namespace {

class Shown final : public QWidget {
  public:
    Shown(const QPixmap& pm, std::function<void()> onKey) : pm_(pm), onKey_(std::move(onKey)) {
        setFixedSize(pm.size());
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.drawPixmap(e->rect(), pm_, e->rect());
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Shift, held for "+", is no key of the tour.
        const bool modifier = e->key() >= Qt::Key_Shift && e->key() <= Qt::Key_ScrollLock;
        if (!e->isAutoRepeat() && !modifier) onKey_();
    }

  private:
    QPixmap pm_;
    std::function<void()> onKey_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<Shown>> windows;
    size_t current = 0;
    auto next = [&] {
        Shown* from = windows[current].get();
        current = (current + 1) % windows.size();
        Shown* to = windows[current].get();
        to->show();
        to->raise();
        to->activateWindow();
        to->setFocus();
        from->hide();
    };
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    for (int i = 1; i < argc; ++i) {
        const QPixmap pm(QString::fromLocal8Bit(argv[i]));
        if (pm.isNull()) return 2;
        auto w = std::make_unique<Shown>(pm, next);
        w->move(g.x() + (g.width() - pm.width()) / 2, g.y() + (g.height() - pm.height()) / 2);
        w->winId();  // the native window is made ahead
        windows.push_back(std::move(w));
    }
    if (windows.empty()) return 2;
    windows[0]->show();
    windows[0]->activateWindow();
    windows[0]->setFocus();
    return app.exec();
}
