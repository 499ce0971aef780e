// The real video player (Qt Multimedia) plays a small MJPEG clip made here, to its end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "platform/RealMediaPlayer.h"
#include "support/Avi.h"

namespace bs {
namespace {

// What became of a clip played for at most ten seconds.
struct Outcome {
    bool ended = false;
    QStringList errors;
    qint64 ms = 0;  // from play() to its end or error
};

Outcome playOut(RealMediaPlayer& player) {
    Outcome o;
    QEventLoop loop;
    player.onEnd = [&] {
        o.ended = true;
        loop.quit();
    };
    player.onError = [&](const QString& m) {
        o.errors << m;
        loop.quit();
    };
    QElapsedTimer clock;
    clock.start();
    player.play();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    o.ms = clock.elapsed();
    return o;
}

TEST(RealMediaPlayer, PlaysAClipToItsEndAndKnowsItsLengthFromTheStart) {
    QTemporaryDir dir;
    const QString path = dir.filePath("CLIP.avi");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::mjpegAvi(10, 50000, {64, 48}));  // half a second
    }
    QWidget window;
    window.resize(320, 240);
    RealMediaPlayer player(&window);
    player.widget()->setGeometry(10, 10, 200, 150);
    window.show();

    ASSERT_TRUE(player.open(path));
    EXPECT_DOUBLE_EQ(player.length(), 0.5);
    const Outcome o = playOut(player);
    if (!o.ended && !o.errors.isEmpty())
        GTEST_SKIP() << "the media backend cannot play here: " << o.errors.join("; ").toStdString();
    EXPECT_TRUE(o.ended) << "no end of the clip within ten seconds";
    EXPECT_GE(o.ms, 300);  // it played, it did not just stop
    EXPECT_FALSE(player.playing());

    player.close();
    EXPECT_EQ(player.length(), -1);
    EXPECT_FALSE(player.open(dir.filePath("MISSING.avi")));
}

TEST(RealMediaPlayer, AFileThatIsNoClipIsReportedAsAnError) {
    QTemporaryDir dir;
    const QString path = dir.filePath("NOISE.avi");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    QWidget window;
    RealMediaPlayer player(&window);
    // Readable, so it is opened; the backend tells that it is no clip.
    player.open(path);
    EXPECT_EQ(player.length(), -1);
    const Outcome o = playOut(player);
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.errors.size(), 1) << o.errors.join("; ").toStdString();
    EXPECT_FALSE(player.playing());
}

}  // namespace
}  // namespace bs
