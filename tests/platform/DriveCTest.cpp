// Drive paths resolve to the same host files whether they are written in the case they
// have on disk (looked at directly) or in any other case (searched folder by folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/DriveC.h"

namespace bs {
namespace {

class DriveCTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(dir.path()).mkpath("twdemo/wv");
        QDir(dir.path()).mkpath("twdemo/WD");
        touch("twdemo/wv/A.wav");
        touch("twdemo/wv/a.wav");  // differs only in case: the exact name wins
        touch("twdemo/wv/Oops.wav");
        touch("twdemo/WD/wd2.ddt");
    }
    void touch(const QString& rel) {
        QFile f(dir.path() + '/' + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

TEST_F(DriveCTest, ResolvesEveryCaseAndSpelling) {
    const DriveC drive(dir.path(), dir.path());
    const QString r = dir.path();
    struct Row {
        const char* drivePath;
        QString host;  // empty: not on the drive
    };
    const Row rows[] = {
        {"c:\\twdemo\\wv\\A.wav", r + "/twdemo/wv/A.wav"},
        {"c:/twdemo/wv/a.wav", r + "/twdemo/wv/a.wav"},
        {"C:\\TWDEMO\\WV\\A.wav", r + "/twdemo/wv/A.wav"},
        {"c:/twdemo/wv/OOPS.WAV", r + "/twdemo/wv/Oops.wav"},
        {"c:/twdemo/wv/oops.wav", r + "/twdemo/wv/Oops.wav"},
        {"c:\\twdemo\\wd\\wd2.ddt", r + "/twdemo/WD/wd2.ddt"},
        {"c:\\twdemo\\WD\\wd2.ddt", r + "/twdemo/WD/wd2.ddt"},
        {"c:\\\\twdemo\\wv\\\\A.wav", r + "/twdemo/wv/A.wav"},
        {"c:\\twdemo\\wd\\new.ddt", r + "/twdemo/WD/new.ddt"},  // a new file in the folder found
        {"c:\\twdemo\\.\\wv\\A.wav", r + "/twdemo/wv/A.wav"},
        {"c:\\twdemo\\..\\twdemo\\wv\\A.wav", {}},
        {"d:\\twdemo\\wv\\A.wav", {}},
    };
    for (const Row& row : rows) {
        const auto got = drive.resolve(QString::fromLatin1(row.drivePath));
        if (row.host.isEmpty())
            EXPECT_FALSE(got.has_value()) << row.drivePath;
        else
            EXPECT_EQ(got.value_or(QString()), row.host) << row.drivePath;
    }
}

}  // namespace
}  // namespace bs
