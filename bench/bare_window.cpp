// The bare reference for start-up, memory and idle figures: an empty Qt window of the
// main menu's size, centred, started and painted, doing nothing else.
#include <QApplication>
#include <QWidget>

#include "MenuWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    bench::placeLikeTheMenu(w, QStringLiteral("bare"));
    w.show();
    return app.exec();
}
