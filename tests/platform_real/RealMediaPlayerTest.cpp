// The real video player (Qt Multimedia) plays small clips made here, to their end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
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

// A player in a small window on the screen.
struct ShownPlayer {
    QWidget window;
    RealMediaPlayer player{&window};
    ShownPlayer() {
        window.resize(320, 240);
        player.widget()->setGeometry(10, 10, 200, 150);
        window.show();
    }
};

QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return f.fileName();
}

TEST(RealMediaPlayer, PlaysAClipToItsEndAndKnowsItsLengthFromTheStart) {
    QTemporaryDir dir;
    const QString path =
        written(dir, "CLIP.avi", test::mjpegAvi(10, 50000, {64, 48}));  // half a second
    ShownPlayer shown;
    RealMediaPlayer& player = shown.player;

    ASSERT_TRUE(player.open(path));
    EXPECT_DOUBLE_EQ(player.length(), 0.5);
    const Outcome o = playOut(player);
    EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join("; ").toStdString();
    EXPECT_TRUE(o.ended) << "no end of the clip within ten seconds";
    EXPECT_GE(o.ms, 300);  // it played, it did not just stop
    EXPECT_FALSE(player.playing());

    player.close();
    EXPECT_EQ(player.length(), -1);
    EXPECT_FALSE(player.open(dir.filePath("MISSING.avi")));
}

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A clip of the given seconds, written by ffmpeg from its test picture with the given
// output options; empty, and the test failed, when it cannot be made.
QString encoded(const QTemporaryDir& dir, const QString& name, double seconds,
                const QStringList& options) {
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) {
        ADD_FAILURE() << "no ffmpeg (scripts/setup.sh installs it)";
        return {};
    }
    const QString path = dir.filePath(name);
    QProcess p;
    p.start(ffmpeg, QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                QString("testsrc=size=160x120:rate=25:duration=%1").arg(seconds)} +
                        options + QStringList{path});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg could not write " << name.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return path;
}

struct ClipCase {
    const char* name;
    double seconds;
    // Writes the clip into the folder; empty when it could not be made.
    std::function<QString(const QTemporaryDir&)> make;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayableClips : public ::testing::TestWithParam<ClipCase> {};

// Every clip the media stack can decode is played whole, and its length is known once it
// plays, whatever its header says and whatever its name.
TEST_P(PlayableClips, ArePlayedToTheirEndWithTheirLengthKnown) {
    const ClipCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = c.make(dir);
    ASSERT_FALSE(path.isEmpty());
    ShownPlayer shown;
    RealMediaPlayer& player = shown.player;

    ASSERT_TRUE(player.open(path));
    double lengthWhilePlaying = -1;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (player.playing()) lengthWhilePlaying = player.length();
    });
    probe.start(20);
    const Outcome o = playOut(player);
    EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join("; ").toStdString();
    EXPECT_TRUE(o.ended) << "no end of the clip within ten seconds";
    EXPECT_GE(o.ms, c.seconds * 1000 * 0.6);  // it played, it did not just stop
    EXPECT_NEAR(lengthWhilePlaying, c.seconds, 0.15);
    EXPECT_NEAR(player.length(), c.seconds, 0.15);
}

INSTANTIATE_TEST_SUITE_P(
    RealMediaPlayer, PlayableClips,
    ::testing::Values(
        ClipCase{"AviWithoutFrameCount", 1.0,
                 [](const QTemporaryDir& d) {
                     return written(d, "PIPED.avi",
                                    test::withoutFrameCount(test::mjpegAvi(10, 100000, {64, 48})));
                 }},
        ClipCase{"UnderHalfASecond", 0.3,
                 [](const QTemporaryDir& d) {
                     return written(d, "SHORT.avi", test::mjpegAvi(3, 100000, {64, 48}));
                 }},
        ClipCase{"Mpeg4InMp4NamedAvi", 1.0,
                 [](const QTemporaryDir& d) {
                     return encoded(d, "MP4.avi", 1.0, {"-c:v", "mpeg4", "-f", "mp4"});
                 }},
        ClipCase{"MpegProgramStream", 1.0,
                 [](const QTemporaryDir& d) {
                     return encoded(d, "PROGRAM.mpg", 1.0, {"-c:v", "mpeg1video", "-f", "mpeg"});
                 }},
        ClipCase{"H264", 1.0,
                 [](const QTemporaryDir& d) {
                     return encoded(d, "H264.avi", 1.0,
                                    {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-f", "mp4"});
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Ending or dropping a clip while it plays costs the program's thread no wait (the next
// tick of a timed screen is not held up), and the player plays again after it.
TEST(RealMediaPlayer, EndingAPlayingClipIsCheapAndThePlayerStaysUsable) {
    QTemporaryDir dir;
    const QString path = written(dir, "LONG.avi", test::mjpegAvi(30, 100000, {320, 240}));
    QWidget window;
    window.resize(640, 480);
    auto* player = new RealMediaPlayer(&window);
    player->widget()->setGeometry(10, 10, 400, 300);
    window.show();

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(player->open(path));
        player->play();
        runFor(1000);
        ASSERT_TRUE(player->playing()) << "round " << round;
        QElapsedTimer clock;
        clock.start();
        player->stop();
        player->close();
        EXPECT_LT(clock.elapsed(), 100) << "round " << round;
        EXPECT_FALSE(player->playing());
        EXPECT_EQ(player->length(), -1);
        runFor(300);
        EXPECT_FALSE(player->playing());
    }

    ASSERT_TRUE(player->open(path));
    player->play();
    runFor(1000);
    ASSERT_TRUE(player->playing());
    QPointer<QWidget> area = player->widget();
    QElapsedTimer clock;
    clock.start();
    delete player;
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_TRUE(area.isNull() || area->isHidden());
    runFor(500);
    EXPECT_TRUE(area.isNull()) << "the player outlived its owner";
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
