// The real video player (Qt Multimedia) plays small clips made here, to their end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "platform/RealMediaPlayer.h"
#include "platform/Trace.h"
#include "platform/VideoModule.h"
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

// ---- the module and the files a player is given ----------------------------------------

TEST(VideoModule, OnlyAModuleOfThisProgramsVersionIsTaken) {
    QTemporaryDir empty;
    const VideoModuleLoad missing =
        loadVideoModule({empty.path(), empty.filePath("sub")}, QStringLiteral("bs_video.so"));
    EXPECT_EQ(missing.module, nullptr);
    // Every place tried is named, not only the last.
    EXPECT_TRUE(missing.why.contains(empty.filePath("bs_video.so") + ": not there"))
        << missing.why.toStdString();
    EXPECT_TRUE(missing.why.contains(empty.filePath("sub/bs_video.so") + ": not there"));

    struct Row {
        const char* file;
        QString why;
    };
    for (const Row& r :
         {Row{"bs_video_newer.so", QStringLiteral("a video module of version %1, this program "
                                                  "needs %2")
                                       .arg(kVideoModuleVersion + 1)
                                       .arg(kVideoModuleVersion)},
          Row{"bs_video_old.so", QStringLiteral("not a video module of this program")}}) {
        const VideoModuleLoad l = loadVideoModule({BS_TEST_MODULE_DIR}, r.file);
        EXPECT_EQ(l.module, nullptr) << r.file;
        EXPECT_TRUE(l.why.contains(r.why)) << l.why.toStdString();
    }

    // The real one, found after a folder without it.
    const QFileInfo real(QStringLiteral(BS_TEST_REAL_MODULE));
    const VideoModuleLoad found = loadVideoModule({empty.path(), real.path()}, real.fileName());
    ASSERT_NE(found.module, nullptr) << found.why.toStdString();
    EXPECT_EQ(found.module->version, kVideoModuleVersion);
}

// Without its module a player skips every clip; the first one says why, once, on the error
// output and in the trace.
TEST(RealMediaPlayer, WithoutItsModuleTheFirstClipSaysWhyOnce) {
    QTemporaryDir dir;
    const QString path = written(dir, "CLIP.avi", test::mjpegAvi(10, 50000, {64, 48}));
    VideoStack stack({dir.path()}, QStringLiteral("bs_video.so"));
    Trace trace([] { return 0.0; });
    QWidget window;
    RealMediaPlayer player(&window, &trace, &stack);

    // Asked for while the stack is still being made ready: it fails once it is known.
    player.open(path);
    const Outcome o = playOut(player);
    EXPECT_FALSE(o.ended);
    ASSERT_EQ(o.errors.size(), 1);
    EXPECT_TRUE(stack.failed());
    // Asked for again: refused at once, and nothing more is said.
    EXPECT_FALSE(player.open(path));
    EXPECT_FALSE(player.open(path));

    const auto skipped = trace.named("video-skipped");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0][1], path);
    EXPECT_TRUE(skipped[0][2].contains(dir.filePath("bs_video.so") + ": not there"));
    const auto stackEvents = trace.named("video-stack");
    ASSERT_FALSE(stackEvents.empty());
    EXPECT_EQ(stackEvents.back()[1], "failed");
}

// What is not a regular file of a clip's size is no clip, and nothing waits for it: a FIFO
// in a clip's place would otherwise hold the player for good.
TEST(RealMediaPlayer, AFifoAFolderOrAHugeFileIsNoClipAndNothingWaits) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("FIFO.avi");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("HUGE.avi");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::mjpegAvi(10, 50000, {64, 48}));
        ASSERT_TRUE(f.resize(kMaxVideoBytes + 1));  // sparse: no disk is spent
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("FOLDER.avi"));
    QWidget window;
    RealMediaPlayer player(&window);
    for (const QString& path : {fifo, huge, dir.filePath("FOLDER.avi"), dir.filePath("NONE.avi")}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(player.open(path)) << path.toStdString();
        EXPECT_LT(clock.elapsed(), 100);
        EXPECT_EQ(player.length(), -1);
        EXPECT_FALSE(player.playing());
    }
}

// The file checked is the file played: a clip whose name is given to another file after it
// was opened (here while the player is still being made ready) still plays to its end.
TEST(RealMediaPlayer, PlaysTheFileItCheckedEvenIfItsNameIsTakenMeanwhile) {
    QTemporaryDir dir;
    const QString path = written(dir, "CLIP.avi", test::mjpegAvi(10, 50000, {64, 48}));
    const QString noise = written(dir, "NOISE.avi", QByteArray(4096, 'x'));
    {
        ShownPlayer first;
        ASSERT_TRUE(first.player.open(path));
        if (!playOut(first.player).ended) GTEST_SKIP() << "the media backend cannot play here";
    }
    const QFileInfo real(QStringLiteral(BS_TEST_REAL_MODULE));
    VideoStack stack({real.path()}, real.fileName());
    QWidget window;
    RealMediaPlayer player(&window, nullptr, &stack);
    player.widget()->setGeometry(10, 10, 200, 150);
    window.show();
    ASSERT_TRUE(player.open(path));
    ASSERT_FALSE(stack.ready());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(noise, path));
    const Outcome o = playOut(player);
    EXPECT_TRUE(o.ended);
    EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join("; ").toStdString();
}

}  // namespace
}  // namespace bs
