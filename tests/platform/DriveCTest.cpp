// Drive C: paths as the program writes them, mapped into one host folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/DriveC.h"
#include "support/Printers.h"

namespace bs {
namespace {

// Fixture: a fresh temporary folder serves as drive C and holds one empty file, twdemo/wv/fz.wav,
// while /opt/bs/bin stands as the folder of the program's executables.
class DriveCTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The file is made by opening it for writing and closed when f leaves scope; a failed open
        // ends the test before any case runs.
        QDir(dir.path()).mkpath("twdemo/wv");
        QFile f(dir.path() + "/twdemo/wv/fz.wav");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    // Declared after dir so that dir already exists when drive is built from its path, since
    // members are initialised in declaration order.
    DriveC drive{dir.path(), "/opt/bs/bin"};
};

// The spellings differ only in letter case, backslash or slash, and a doubled separator;
// value_or("none") turns a refusal into a visible mismatch instead of an exception.
TEST_F(DriveCTest, ComponentsAreMatchedWithoutRegardToCase) {
    const QString want = dir.path() + "/twdemo/wv/fz.wav";
    for (const char* p : {"c:\\twdemo\\wv\\fz.wav", "C:\\TWDEMO\\WV\\FZ.WAV", "c:/twdemo/wv/Fz.wav",
                          "C:/TwDemo/wv//fZ.WaV"})
        EXPECT_EQ(drive.resolve(p).value_or("none"), want) << p;
    EXPECT_TRUE(drive.exists("c:/TWDEMO/wv/FZ.WAV"));
}

TEST_F(DriveCTest, ANewFileKeepsTheExistingFoldersAndItsOwnName) {
    // The existing folder keeps its case on disk (twdemo), while the missing folder and the new
    // file keep the case they were written in (WD, New.ddt).
    EXPECT_EQ(drive.resolve("C:\\TWDEMO\\WD\\New.ddt").value(), dir.path() + "/twdemo/WD/New.ddt");
    EXPECT_EQ(drive.resolve("c:\\").value(), QDir::cleanPath(dir.path()));
}

// Any ".." component is refused, even one that comes back inside the drive as in the last row, and
// so is any drive letter other than C.
TEST_F(DriveCTest, PathsThatLeaveTheDriveAreRefused) {
    for (const char* p : {"c:\\twdemo\\..\\..\\etc\\passwd", "c:/../x", "d:\\twdemo\\x.wav",
                          "c:\\twdemo\\wv\\..\\wv\\fz.wav"})
        EXPECT_FALSE(drive.resolve(p).has_value()) << p;
}

TEST_F(DriveCTest, ProgramFilesAreTheExecutablesBesideTheRunningProgram) {
    // The drive folder and the .exe extension, in either case, are dropped and the bare name is
    // placed in the executable folder.
    EXPECT_EQ(drive.programPath("c:\\twdemo\\brsprout1.exe"), "/opt/bs/bin/brsprout1");
    EXPECT_EQ(drive.programPath("C:\\twdemo\\talemill1.EXE"), "/opt/bs/bin/talemill1");
}

// The relative root and the environment's root are both fixed against the current folder when they
// are read, so moving to the filesystem root afterwards must not change where they point.
TEST_F(DriveCTest, ARelativeFolderIsFixedWhereItWasWhenTheProgramChangesItsCurrentFolder) {
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const DriveC relative("twdemo/..", "/opt/bs/bin");
    qputenv("BRAINSPROUT_DRIVE_C", "twdemo");
    const QString fromEnv = DriveC::defaultRoot();
    qunsetenv("BRAINSPROUT_DRIVE_C");
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    EXPECT_EQ(relative.resolve("c:\\twdemo\\wv\\fz.wav").value_or("none"),
              QDir::cleanPath(dir.path()) + "/twdemo/wv/fz.wav");
    EXPECT_TRUE(relative.exists("c:\\twdemo\\wv\\fz.wav"));
    EXPECT_EQ(fromEnv, QDir::cleanPath(dir.path()) + "/twdemo");
    QDir::setCurrent(was);
}

// Three links inside wd: one to a folder outside the drive, one dangling to a missing file outside
// it, and one to a file inside the drive.
TEST_F(DriveCTest, WritesStayInsideTheDriveWhateverLinksLieOnTheWay) {
    QTemporaryDir outside;
    const QString wd = dir.path() + "/twdemo/wd";
    QDir().mkpath(wd);
    ASSERT_TRUE(QFile::link(outside.path(), wd + "/out"));
    ASSERT_TRUE(QFile::link(outside.filePath("gone.ddt"), wd + "/dangling.ddt"));
    ASSERT_TRUE(QFile::link(dir.path() + "/twdemo/wv/fz.wav", wd + "/inside.ddt"));
    struct Row {
        const char* drivePath;
        bool writable;
    };
    for (const Row& r :
         {Row{"c:\\twdemo\\wd\\new.ddt", true}, Row{"c:\\twdemo\\new\\deep\\x.ddt", true},
          Row{"c:\\twdemo\\wd\\inside.ddt", true}, Row{"c:\\twdemo\\wd\\out\\x.ddt", false},
          Row{"c:\\twdemo\\wd\\out\\deeper\\x.ddt", false},
          Row{"c:\\twdemo\\wd\\dangling.ddt", false}}) {
        // Writing is refused wherever a link leads outside, including through a dangling link, but
        // is allowed through a link that stays inside the drive.
        EXPECT_EQ(drive.resolveForWrite(r.drivePath).has_value(), r.writable) << r.drivePath;
        // Reading through a link stays as it was.
        EXPECT_TRUE(drive.resolve(r.drivePath).has_value()) << r.drivePath;
    }
}

// Paths written in the case they have on disk are looked at directly, others searched
// folder by folder; both give the same host files.
class DriveCLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir(dir.path()).mkpath("twdemo/wv");
        QDir(dir.path()).mkpath("twdemo/WD");
        touch("twdemo/wv/A.wav");
        // On a case-sensitive host both names exist, so an exact-case path must pick its own file
        // rather than the first case-insensitive match.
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

TEST_F(DriveCLookupTest, ResolvesEveryCaseAndSpelling) {
    // The same folder serves as both drive root and executable folder; only resolve is checked
    // here.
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
