// The bare reference for start-up, memory and idle figures: an empty Qt window of the
// main menu's size, centred, started and painted, doing nothing else.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("bare"));
    w.setFixedSize(1274, 992);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        w.move(g.x() + (g.width() - w.width()) / 2, g.y() + (g.height() - w.height()) / 2);
    }
    w.show();
    return app.exec();
}
