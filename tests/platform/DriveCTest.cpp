// Drive C: paths as the program writes them, mapped into one host folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/DriveC.h"
#include "support/Printers.h"

namespace bs {
namespace {

class DriveCTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(dir.path()).mkpath("twdemo/wv");
        QFile f(dir.path() + "/twdemo/wv/fz.wav");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    DriveC drive{dir.path(), "/opt/bs/bin"};
};

TEST_F(DriveCTest, ComponentsAreMatchedWithoutRegardToCase) {
    const QString want = dir.path() + "/twdemo/wv/fz.wav";
    for (const char* p : {"c:\\twdemo\\wv\\fz.wav", "C:\\TWDEMO\\WV\\FZ.WAV", "c:/twdemo/wv/Fz.wav", "C:/TwDemo/wv//fZ.WaV"})
        EXPECT_EQ(drive.resolve(p).value_or("none"), want) << p;
    EXPECT_TRUE(drive.exists("c:/TWDEMO/wv/FZ.WAV"));
}

TEST_F(DriveCTest, ANewFileKeepsTheExistingFoldersAndItsOwnName) {
    EXPECT_EQ(drive.resolve("C:\\TWDEMO\\WD\\New.ddt").value(), dir.path() + "/twdemo/WD/New.ddt");
    EXPECT_EQ(drive.resolve("c:\\").value(), QDir::cleanPath(dir.path()));
}

TEST_F(DriveCTest, PathsThatLeaveTheDriveAreRefused) {
    for (const char* p : {"c:\\twdemo\\..\\..\\etc\\passwd", "c:/../x", "d:\\twdemo\\x.wav", "c:\\twdemo\\wv\\..\\wv\\fz.wav"})
        EXPECT_FALSE(drive.resolve(p).has_value()) << p;
}

TEST_F(DriveCTest, ProgramFilesAreTheExecutablesBesideTheRunningProgram) {
    EXPECT_EQ(drive.programPath("c:\\twdemo\\brsprout1.exe"), "/opt/bs/bin/brsprout1");
    EXPECT_EQ(drive.programPath("C:\\twdemo\\talemill1.EXE"), "/opt/bs/bin/talemill1");
}

}  // namespace
}  // namespace bs
