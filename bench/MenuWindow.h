#pragma once
// The bare references' window: the main menu's size (1280x1024 edition), centred.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace bench {

inline void placeLikeTheMenu(QWidget& w, const QString& title) {
    w.setWindowTitle(title);
    w.setFixedSize(1274, 992);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        w.move(g.x() + (g.width() - w.width()) / 2, g.y() + (g.height() - w.height()) / 2);
    }
}

}  // namespace bench
