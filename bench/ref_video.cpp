// The bare reference for the video's memory: a window of the main menu's size that plays
// one clip through the same media stack the programs use (a player, its audio output and
// a video widget over the spelling screen's picture area), started the way the programs
// start (no OpenGL integration). It stays open once the clip has ended.
//
//   bs_ref_video <clip>
#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

#include "MenuWindow.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QWidget w;
    bench::placeLikeTheMenu(w, QStringLiteral("bare video"));
    auto* screen = new QVideoWidget(&w);
    screen->setAspectRatioMode(Qt::IgnoreAspectRatio);
    screen->setGeometry(368, 256, 541, 424);
    QMediaPlayer player;
    QAudioOutput audio;
    player.setAudioOutput(&audio);
    player.setVideoOutput(screen);
    w.show();
    player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    player.play();
    return app.exec();
}
