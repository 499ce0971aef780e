// The bare reference for start-up, memory and idle figures: a Qt window of the main menu's
// size, centred, that paints a caption in the programs' font (Liberation Sans, as the main
// menu paints its title and items), started and painted, doing nothing else.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "MenuWindow.h"

namespace {

class Captioned final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(40);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Brainsprout"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Captioned w;
    bench::placeLikeTheMenu(w, QStringLiteral("bare"));
    w.show();
    return app.exec();
}
