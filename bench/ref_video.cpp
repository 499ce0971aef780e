// The bare reference for the video's memory: a window of the main menu's size that plays
// clips one after the other through the same media stack the programs use (a player, its
// audio output and a video widget over the spelling screen's picture area), started the way
// the programs start (no OpenGL integration). When the last clip has ended it closes its
// player (the player, its audio output and its video widget deleted, as a program does when
// its video screen is left), creates <closed> to say so and stays open.
//
//   bs_ref_video <closed> <clip> [clip...]
#include <QApplication>
#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

#include "MenuWindow.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    const QString closed = QString::fromLocal8Bit(argv[1]);
    QStringList clips;
    for (int i = 2; i < argc; ++i) clips << QString::fromLocal8Bit(argv[i]);

    QWidget w;
    bench::placeLikeTheMenu(w, QStringLiteral("bare video"));
    auto* screen = new QVideoWidget(&w);
    screen->setAspectRatioMode(Qt::IgnoreAspectRatio);
    screen->setGeometry(368, 256, 541, 424);
    auto* player = new QMediaPlayer;
    auto* audio = new QAudioOutput;
    player->setAudioOutput(audio);
    player->setVideoOutput(screen);
    w.show();

    int next = 0;
    auto playNext = [&] {
        player->setSource(QUrl::fromLocalFile(clips[next++]));
        player->play();
    };
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &app, [&](auto status) {
        const bool over =
            status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia;
        if (!over || !player) return;
        if (next < clips.size()) return playNext();
        // Deleted from the event loop, not from inside the player's own signal.
        QMetaObject::invokeMethod(
            &app,
            [&] {
                player->stop();
                delete player;
                player = nullptr;
                delete audio;
                delete screen;
                QFile f(closed);
                f.open(QIODevice::WriteOnly);
            },
            Qt::QueuedConnection);
    });
    playNext();
    return app.exec();
}
