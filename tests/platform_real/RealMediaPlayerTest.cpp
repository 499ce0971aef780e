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

    QStringList errors;
    bool ended = false;
    QEventLoop loop;
    player.onEnd = [&] {
        ended = true;
        loop.quit();
    };
    player.onError = [&](const QString& m) {
        errors << m;
        loop.quit();
    };
    ASSERT_TRUE(player.open(path));
    EXPECT_DOUBLE_EQ(player.length(), 0.5);
    QElapsedTimer clock;
    clock.start();
    player.play();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!ended && !errors.isEmpty())
        GTEST_SKIP() << "the media backend cannot play here: " << errors.join("; ").toStdString();
    EXPECT_TRUE(ended) << "no end of the clip within ten seconds";
    EXPECT_GE(clock.elapsed(), 300);  // it played, it did not just stop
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
    QStringList errors;
    bool ended = false;
    QEventLoop loop;
    player.onEnd = [&] {
        ended = true;
        loop.quit();
    };
    player.onError = [&](const QString& m) {
        errors << m;
        loop.quit();
    };
    // Readable, so it is opened; the backend tells that it is no clip.
    player.open(path);
    EXPECT_EQ(player.length(), -1);
    player.play();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(ended);
    EXPECT_EQ(errors.size(), 1) << errors.join("; ").toStdString();
    EXPECT_FALSE(player.playing());
}

}  // namespace
}  // namespace bs
