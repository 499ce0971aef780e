// The trace file keeps one event a line; windows larger than the screen stay reachable.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "platform/Controls.h"
#include "platform/Trace.h"
#include "support/Printers.h"

namespace bs {
namespace {

TEST(TraceFile, FieldsWithTabsNewlinesAndBackslashesStayOnTheirLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("trace");
    {
        // The clock always gives 1.5, written as "1.500"; the inner block ends the Trace before
        // the file is read.
        Trace t([] { return 1.5; }, path);
        t.log({"message",
               "Brainsprout cannot create its word lists.\n\nThe folder\tc:\\twdemo\\wd\r"});
        t.log({"key", "frmMain", "27"});
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest after the last newline
    // Newline, tab, carriage return and backslash in a field are written as \n, \t, \r and \\, so
    // only the tabs between fields and the newline at the end stay raw.
    EXPECT_EQ(lines[0],
              "1.500\tmessage\tBrainsprout cannot create its word lists.\\n\\nThe "
              "folder\\tc:\\\\twdemo\\\\wd\\r");
    EXPECT_EQ(lines[1], "1.500\tkey\tfrmMain\t27");
}

TEST(WindowPlace, CentredButTheTopLeftCornerNeverLeavesTheScreen) {
    struct Row {
        QRect screen;
        QSize window;
        QPoint place;
    };
    // Each offset is half the free room: (1280-1274)/2=3 and (1024-992)/2=16; when the room is
    // negative, as 600-743, that coordinate becomes the screen's edge; on the screen at
    // (1280,100): 1280+3=1283 and 100+25/2=112.
    const Row rows[] = {
        {{0, 0, 1280, 1024}, {1274, 992}, {3, 16}},
        {{0, 0, 1024, 600}, {1274, 992}, {0, 0}},
        {{0, 0, 1024, 600}, {1018, 743}, {3, 0}},
        {{0, 0, 800, 600}, {1018, 743}, {0, 0}},
        {{1280, 100, 800, 600}, {794, 575}, {1283, 112}},
        {{1280, 100, 640, 480}, {794, 575}, {1280, 100}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(windowPlace(r.screen, r.window), r.place) << ::testing::PrintToString(r.screen);
}

TEST(WindowPlace, TheWindowIsCentredWithItsFrameAndItsTitleBarStaysOnTheScreen) {
    struct Row {
        QRect screen;
        QSize client;
        QMargins frame;  // left, top (the title bar), right, bottom
        QPoint place;
    };
    // The frame is centred, and the client sits inside it: 1276x1013 on 1280x1024 leaves (2,5),
    // and adding the left and top frame gives (3,25); a frame of 802x609 on 800x600 is pinned at
    // (0,0), so the client is at (4,30).
    const Row rows[] = {
        {{0, 0, 1280, 1024}, {1274, 992}, {}, {3, 16}},  // no window manager
        {{0, 0, 1280, 1024}, {1274, 992}, {1, 20, 1, 1}, {3, 25}},
        {{0, 0, 1024, 768}, {1018, 743}, {1, 20, 1, 1}, {3, 22}},
        {{0, 0, 800, 600}, {794, 568}, {1, 20, 1, 1}, {3, 25}},
        // A frame too thick to fit: its top-left corner, title bar included, is on the screen.
        {{0, 0, 800, 600}, {794, 575}, {4, 30, 4, 4}, {4, 30}},
        {{1280, 100, 800, 600}, {794, 575}, {1, 20, 1, 1}, {1283, 122}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(centredClient(r.screen, r.client, r.frame), r.place)
            << ::testing::PrintToString(r.frame.top());
}

TEST(DevicePixels, TheScreenIsMeasuredInDevicePixels) {
    EXPECT_EQ(devicePixels({640, 512}, 2.0), QSize(1280, 1024));
    EXPECT_EQ(devicePixels({1280, 1024}, 1.0), QSize(1280, 1024));
    // 853 times 1.5 is 1279.5 and comes out as 1280, so the size is rounded, not cut off.
    EXPECT_EQ(devicePixels({853, 480}, 1.5), QSize(1280, 720));
}

TEST(WindowPlace, ATooLargeWindowIsShownWithItsTopLeftOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is 300 by 200 larger than the primary screen, so centring alone would push its
    // top-left corner off the screen.
    ScreenWindow w("Brainsprout v2.19", screen.size() + QSize(300, 200), QPixmap());
    w.present();
    EXPECT_EQ(w.frameGeometry().topLeft(), screen.topLeft());
}

}  // namespace
}  // namespace bs
