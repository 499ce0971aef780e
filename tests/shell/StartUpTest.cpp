// Start-up: hand-over to the edition that fits the screen, first-run setup of the word files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/SafeFile.h"
#include "shell/StartUp.h"
#include "support/Privileges.h"
#include "support/SimApp.h"

namespace bs::test {
namespace {

// One row of the hand-over matrix: the edition that is running, the screen it starts on, the
// program file it is expected to start (nullptr where the running edition stays), and whether the
// main menu is expected to show its "wrongres" notice.
struct HandOverCase {
    Edition running;
    QSize screen;
    const char* starts;  // program file started, or nullptr
    bool notice;
};

// Names each row "<program>_on_<width>x<height>" from the running edition's program and the screen
// size. The instantiation below uses it for test names, so no two rows may share an edition and a
// screen; the matrix keeps that.
std::string caseName(const HandOverCase& c) {
    return std::string(editionInfo(c.running).program) + "_on_" + std::to_string(c.screen.width()) +
           "x" + std::to_string(c.screen.height());
}
// Lets gtest print a failing row by that same name rather than as raw bytes.
void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << caseName(c);
}

class EditionHandOverTest : public ::testing::TestWithParam<HandOverCase> {};

// Exactly one of two outcomes. In a hand-over, exactly one program is started, this one ends
// without showing its main menu, and no word file is written. Otherwise nothing is started, the
// program goes on with its main menu shown, the notice appears only where the row asks for it, and
// the current folder is the drive root.
TEST_P(EditionHandOverTest, StartsAtMostOneProgramAndGoesOnOnlyWhereItFits) {
    const HandOverCase c = GetParam();
    SimApp s({.edition = c.running, .screen = c.screen});
    s.start();
    const QDir drive(s.host("c:\\"));
    if (c.starts) {
        ASSERT_EQ(s.sim().programsStarted.size(), 1);
        EXPECT_EQ(QFileInfo(s.sim().programsStarted[0]).fileName(), c.starts);
        EXPECT_TRUE(s.sim().ended());
        EXPECT_FALSE(s.screen("frmMain").isShown());
        // A handed-over start writes no file.
        EXPECT_TRUE(QDir(s.host("c:\\twdemo\\wd")).entryList(QDir::Files).isEmpty());
    } else {
        EXPECT_TRUE(s.sim().programsStarted.isEmpty());
        EXPECT_FALSE(s.sim().ended());
        EXPECT_TRUE(s.screen("frmMain").isShown());
        EXPECT_EQ(s.screen("frmMain").shown("wrongres"), c.notice);
        EXPECT_EQ(s.app().endOnUnload, -1);
        EXPECT_EQ(s.sim().currentFolder, s.sim().drive().root());
    }
}

// Short aliases keep each row of the matrix on one line.
constexpr auto E1280 = Edition::E1280;
constexpr auto E1024 = Edition::E1024;
constexpr auto E800 = Edition::E800;
// Reading the rows: 800x600 leads to "brsprout", 1024x768 and 1280x800 to "brsprout1", and
// 1280x1024 to "brsprout2". The edition already matching a size starts nothing. For example, on
// 1280x800 both E1280 and E800 start "brsprout1" while E1024 stays. On 1024x600 no program is
// started, and every edition stays with the notice shown.
INSTANTIATE_TEST_SUITE_P(Matrix, EditionHandOverTest,
                         ::testing::Values(HandOverCase{E1280, {800, 600}, "brsprout", false},
                                           HandOverCase{E1024, {800, 600}, "brsprout", false},
                                           HandOverCase{E800, {800, 600}, nullptr, false},
                                           HandOverCase{E1280, {1024, 768}, "brsprout1", false},
                                           HandOverCase{E1024, {1024, 768}, nullptr, false},
                                           HandOverCase{E800, {1024, 768}, "brsprout1", false},
                                           HandOverCase{E1280, {1280, 1024}, nullptr, false},
                                           HandOverCase{E1024, {1280, 1024}, "brsprout2", false},
                                           HandOverCase{E800, {1280, 1024}, "brsprout2", false},
                                           HandOverCase{E1280, {1280, 800}, "brsprout1", false},
                                           HandOverCase{E1024, {1280, 800}, nullptr, false},
                                           HandOverCase{E800, {1280, 800}, "brsprout1", false},
                                           HandOverCase{E1280, {1024, 600}, nullptr, true},
                                           HandOverCase{E1024, {1024, 600}, nullptr, true},
                                           HandOverCase{E800, {1024, 600}, nullptr, true}),
                         [](const auto& info) { return caseName(info.param); });

// If the sibling cannot be started, one message is shown and the spawn trace ends in "failed". The
// running edition then carries on as if it fitted: its main menu has no notice, and its first run
// creates Database 2, which a successful hand-over never does.
TEST(EditionHandOver, AMissingSiblingIsReportedAndTheRunningEditionGoesOn) {
    SimApp s({.edition = Edition::E1280, .screen = QSize(800, 600)});
    s.sim().unstartable.insert(s.sim().drive().programPath("c:\\twdemo\\brsprout.exe"));
    s.start();
    EXPECT_EQ(s.sim().messages.size(), 1);
    EXPECT_FALSE(s.sim().ended());
    EXPECT_TRUE(s.screen("frmMain").isShown());
    EXPECT_FALSE(s.screen("frmMain").shown("wrongres"));
    EXPECT_TRUE(s.app().words().exists(wordfile::kDatabase2));
    const auto spawn = s.trace().named("spawn");
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0][3], "failed");
}

// While the notice is up the menu still takes keys: 'a' opens the ABC menu and Esc (27) returns
// from it. Only the click on "wrongres" ends the program.
TEST(EditionHandOver, TheNoticeClickEndsTheProgramAndTheMenuWorksMeanwhile) {
    SimApp s({.edition = Edition::E1024, .screen = QSize(1024, 600)});
    s.start();
    ASSERT_TRUE(s.screen("frmMain").shown("wrongres"));
    s.key("frmMain", 'a');
    EXPECT_TRUE(s.screen("frmABC").isShown());
    s.key("frmABC", 27);
    s.click("frmMain", "wrongres");
    EXPECT_TRUE(s.sim().ended());
}

// ---- first run -------------------------------------------------------------------------

QByteArray freshList() {
    // Each of the kRecordsPerFile records is a 12-byte word padded with spaces, then 9 zero bytes,
    // making 21 bytes. Record 1 holds "CLOWN" and every other record holds "1".
    QByteArray b;
    for (int n = 1; n <= kRecordsPerFile; ++n) {
        b.append(n == 1 ? "CLOWN       " : "1           ");
        b.append(QByteArray(9, '\0'));
    }
    return b;
}

TEST(FirstRun, CreatesTheFourListsByteForByte) {
    SimApp s;
    s.start();
    const QByteArray want = freshList();
    // 20979 is 999 records of 21 bytes. This pins the record count and layout before any contents
    // are compared.
    ASSERT_EQ(want.size(), 20979);
    for (const QString& f :
         {wordfile::kDatabase2, wordfile::kSpare, wordfile::kTemplate, wordfile::kMyDatabase})
        EXPECT_EQ(s.readFile(f), want) << f.toStdString();
    // The file holding the selected database gets a single record: "1" padded to 12 bytes, then 9
    // zero bytes.
    EXPECT_EQ(s.readFile(wordfile::kSelected), QByteArray("1           ") + QByteArray(9, '\0'));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(s.host("c:\\twdemo\\wd")).entryList(QDir::Files).size(), 5);
}

// The small edition still creates the lists but keeps an existing selection. The 'x' bytes would
// be gone had it rewritten the file.
TEST(FirstRun, TheSmallEditionLeavesTheSelectedDatabaseAsItWas) {
    SimApp s({.edition = Edition::E800});
    s.writeFile(wordfile::kSelected, QByteArray("5           ") + QByteArray(9, 'x'));
    s.start();
    EXPECT_EQ(s.readFile(wordfile::kSelected), QByteArray("5           ") + QByteArray(9, 'x'));
    EXPECT_EQ(s.readFile(wordfile::kMyDatabase), freshList());
}

// Database 2's presence alone marks the first run as done. Its content "mine" is no list, yet
// nothing is created or overwritten.
TEST(FirstRun, ASecondStartWritesNothing) {
    SimApp s;
    s.writeFile(wordfile::kDatabase2, "mine");
    s.writeFile(wordfile::kMyDatabase, "my words");
    s.start();
    EXPECT_EQ(s.readFile(wordfile::kMyDatabase), "my words");
    EXPECT_FALSE(s.app().words().exists(wordfile::kSpare));
    EXPECT_FALSE(s.app().words().exists(wordfile::kSelected));
}

// With Database 2 absent, the whole first run is done again. The truncated Spare list and the
// stray "wd4.ddt.new" neither stop it nor survive in any list: each list comes out complete.
TEST(FirstRun, AnInterruptedFirstRunIsCompletedOnTheNextStart) {
    SimApp s;
    // A first run that died after some copies: "wd2.ddt" is not there yet.
    s.writeFile(wordfile::kSpare, freshList().left(500));
    s.writeFile("c:\\twdemo\\wd\\wd4.ddt.new", "partial");
    s.start();
    for (const QString& f :
         {wordfile::kDatabase2, wordfile::kSpare, wordfile::kTemplate, wordfile::kMyDatabase})
        EXPECT_EQ(s.readFile(f), freshList()) << f.toStdString();
}

// Without installed folders, the single message must contain the word folder's path and the
// program ends.
TEST(FirstRun, AMissingWordFolderIsNamedAndTheProgramEnds) {
    SimApp s({.installFolders = false});
    s.start();
    ASSERT_EQ(s.sim().messages.size(), 1);
    EXPECT_TRUE(s.sim().messages[0].contains("c:\\twdemo\\wd"))
        << s.sim().messages[0].toStdString();
    EXPECT_TRUE(s.sim().ended());
}

// The folder is locked only for the life of "locked". The one message must name "datab.ddt" and
// the read-only cause, must not suggest a reinstall, and the program ends.
TEST(FirstRun, AReadOnlyFolderIsNamedAsTheCauseNotAReinstall) {
    giveUpFilePrivileges();
    SimApp s;
    ReadOnly locked(s.host("c:\\twdemo\\wd"));
    s.start();
    ASSERT_EQ(s.sim().messages.size(), 1);
    const QString msg = s.sim().messages[0];
    EXPECT_TRUE(msg.contains("datab.ddt") && msg.contains("read-only")) << msg.toStdString();
    EXPECT_FALSE(msg.contains("reinstall")) << msg.toStdString();
    EXPECT_TRUE(s.sim().ended());
}

// A folder at the template's path makes that write fail. Spare was already written in full, but
// neither Database 2 nor MY Database exists. Since Database 2 is what marks a finished first run,
// the next start repeats it.
TEST(FirstRun, AWriteThatFailsLeavesNoDatabaseTwoSoTheNextStartRunsItAgain) {
    SimApp s;
    // "wd4.ddt" cannot be replaced: a folder stands in its place.
    QDir().mkpath(s.host(wordfile::kTemplate));
    s.start();
    ASSERT_EQ(s.sim().messages.size(), 1);
    EXPECT_TRUE(s.sim().messages[0].contains("wd4.ddt")) << s.sim().messages[0].toStdString();
    EXPECT_TRUE(s.sim().ended());
    EXPECT_FALSE(s.app().words().exists(wordfile::kDatabase2));
    EXPECT_FALSE(s.app().words().exists(wordfile::kMyDatabase));
    EXPECT_EQ(s.readFile(wordfile::kSpare), freshList());
}

// Folders under each suffixed name block every temporary name a fixed scheme would pick. The first
// run must still finish with no message and full lists, so its temporary names must differ from
// these.
TEST(FirstRun, AnotherCopyWritingAtTheSameTimeCausesNoFalseFailure) {
    SimApp s;
    // What another copy starting at the same moment has under way: its own temporary files
    // beside each list, under names a fixed scheme would share.
    for (const QString& f : {wordfile::kDatabase2, wordfile::kSpare, wordfile::kTemplate,
                             wordfile::kMyDatabase, wordfile::kSelected})
        for (const char* suffix : {".new", ".tmp", ".copying"}) QDir().mkpath(s.host(f) + suffix);
    s.start();
    EXPECT_TRUE(s.sim().messages.isEmpty()) << s.sim().messages.join("|").toStdString();
    for (const QString& f :
         {wordfile::kDatabase2, wordfile::kSpare, wordfile::kTemplate, wordfile::kMyDatabase})
        EXPECT_EQ(s.readFile(f), freshList()) << f.toStdString();
}

// "WD2.DDT" in capitals counts as Database 2, so the first run is skipped and the folder holds
// that one file only.
TEST(FirstRun, FilesAreFoundWhateverTheirLetterCase) {
    SimApp s;
    s.writeFile("c:\\twdemo\\wd\\WD2.DDT", "present");
    s.start();
    EXPECT_FALSE(s.app().words().exists(wordfile::kSpare));  // first run skipped
    EXPECT_EQ(QDir(s.host("c:\\twdemo\\wd")).entryList(QDir::Files), QStringList{"WD2.DDT"});
}

// Dot-named "part" and "create" leftovers in the wd and av folders are removed. A backup, a user's
// picture, and a ".create-" file of the same name in the wv folder are all kept.
TEST(LeftOverWrites, TheProgramStartsByRemovingThoseOfWritesCutShortAndNothingElse) {
    SimApp s;
    s.writeFile(wordfile::kDatabase2, "present");
    // What writes killed half-way leave (no running copy holds them), beside files of the
    // user's and a write that another copy has under way.
    const QStringList cutShort{"c:\\twdemo\\wd\\.wd.ddt.part-Xy12Za",
                               "c:\\twdemo\\wd\\.wc.ddt.part-0aB9cD",
                               "c:\\twdemo\\av\\.create-AbC123"};
    const QStringList kept{"c:\\twdemo\\wd\\wd.ddt.backup", "c:\\twdemo\\av\\CAT.jpg",
                           "c:\\twdemo\\wv\\.create-AbC123"};
    for (const QString& f : cutShort + kept) s.writeFile(f, "bytes");
    // A temporary file still held open through TempFile in the av folder, under the same "create"
    // stem, must survive the cleanup.
    TempFile live(s.host("c:\\twdemo\\av"), "create");
    ASSERT_TRUE(live.ok());
    s.start();
    for (const QString& f : cutShort) EXPECT_FALSE(QFile::exists(s.host(f))) << f.toStdString();
    for (const QString& f : kept) EXPECT_EQ(s.readFile(f), "bytes") << f.toStdString();
    EXPECT_TRUE(QFile::exists(live.path()));
}

}  // namespace
}  // namespace bs::test
