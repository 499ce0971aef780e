// Word files that are read-only, missing, not files at all, or links out of the drive: reads
// still read, writes say what is wrong, and nothing that was there is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "shell/Help.h"
#include "support/Privileges.h"
#include "support/SimApp.h"
#include "support/WordFiles.h"
#include "words/ListTools.h"

namespace bs::test {
namespace {

// The program at its main menu, first run done, "wd.ddt" with the given accent letter.
struct WordFileSafety : ::testing::Test {
    void SetUp() override {
        giveUpFilePrivileges();
        app.writeFile(wordfile::kDatabase2, "present");
        app.writeFile(wordfile::kDatabase1, wordFile({"CAT"}, 'E'));
        for (const char* z : {"fz", "fze"})
            app.writeWav(QString("c:\\twdemo\\wv\\%1.wav").arg(z), 0.5);
        app.start();
    }
    SimApp app;
};

TEST_F(WordFileSafety, AReadOnlyWordFileIsReadByEveryScreenAndAWriteSaysWhyAndLosesNothing) {
    ReadOnly locked(app.host(wordfile::kDatabase1));
    EXPECT_EQ(app.app().words().read(wordfile::kDatabase1, 1).accentLetter(), 'E');

    // The help screen shows the setting, and a choice that cannot be saved says so.
    app.key("frmMain", 'h');
    ASSERT_EQ(app.shownScreens(), QStringList{"frmHelp"});
    EXPECT_TRUE(app.screen("frmHelp").shown("Eon"));
    app.click("frmHelp", "American");
    ASSERT_EQ(app.sim().messages.size(), 1);
    const QString msg = app.sim().messages[0];
    EXPECT_TRUE(msg.contains("wd.ddt") && msg.contains("read-only")) << msg.toStdString();
    EXPECT_FALSE(app.sim().ended());
    EXPECT_EQ(app.readFile(wordfile::kDatabase1), wordFile({"CAT"}, 'E'));
    EXPECT_TRUE(app.screen("frmHelp").shown("Eon"));
    EXPECT_FALSE(app.screen("frmHelp").shown("Aon"));

    // Random Letters takes Z in the UK accent; Esc leaves a letter board.
    app.key("frmHelp", 27);
    app.key("frmMain", 'a');
    app.key("frmABC", 'r');
    ASSERT_EQ(app.shownScreens(), QStringList{"frmABCrsuc"});
    app.key("frmABCrsuc", 'Z');
    EXPECT_EQ(app.screen("frmABCrsuc").caption("Label2"), "Z");
    EXPECT_FALSE(app.sim().ended());
}

TEST_F(WordFileSafety, AReadOnlyFolderStillReadsAndAMissingFileThereIsEmpty) {
    ReadOnly locked(app.host("c:\\twdemo\\wd"));
    EXPECT_EQ(app.app().words().read("c:\\twdemo\\wd\\none.ddt", 5), WordRecord{});
    EXPECT_FALSE(app.app().words().exists("c:\\twdemo\\wd\\none.ddt"));
    EXPECT_EQ(app.app().words().read(wordfile::kDatabase1, 1).word(), "CAT         ");
    const QString err = app.app().words().replace(wordfile::kScratch, "x");
    EXPECT_TRUE(err.contains("wc.ddt") && err.contains("folder is read-only")) << err.toStdString();
    try {
        app.app().words().write(wordfile::kScratch, 1, {});
        ADD_FAILURE() << "a record written into a read-only folder";
    } catch (const RunTimeError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("wc.ddt"), std::string::npos) << what;
        EXPECT_NE(what.find("read-only"), std::string::npos) << what;
    }
}

TEST_F(WordFileSafety, AFolderOrAPipeNamedAsAWordFileIsARunTimeErrorNeverAWait) {
    const QString wc = app.host(wordfile::kScratch);
    ASSERT_EQ(::mkfifo(QFile::encodeName(wc).constData(), 0644), 0);
    const WordFiles& files = app.app().words();
    EXPECT_THROW(files.read(wordfile::kScratch, 1), RunTimeError);
    EXPECT_THROW(files.readAll(wordfile::kScratch), RunTimeError);
    EXPECT_THROW(files.readRecords(wordfile::kScratch), RunTimeError);
    EXPECT_THROW(files.write(wordfile::kScratch, 1, {}), RunTimeError);
    EXPECT_FALSE(files.replace(wordfile::kScratch, "x").isEmpty());
    // The US/UK choice meets the pipe after "wd.ddt": reported, and the program ends.
    app.key("frmMain", 'h');
    app.click("frmHelp", "English");
    EXPECT_EQ(app.sim().messages.size(), 1);

    QDir().mkpath(app.host("c:\\twdemo\\wd\\dir.ddt"));
    EXPECT_THROW(files.read("c:\\twdemo\\wd\\dir.ddt", 1), RunTimeError);
    EXPECT_THROW(files.readRecords("c:\\twdemo\\wd\\dir.ddt"), RunTimeError);
    EXPECT_THROW(files.write("c:\\twdemo\\wd\\dir.ddt", 1, {}), RunTimeError);
    EXPECT_THROW(files.copy(wordfile::kDatabase1, "c:\\twdemo\\wd\\dir.ddt"), RunTimeError);
}

// Each list is opened where the program first counts it, at the Words picker.
TEST(WordListsThatAreNoFiles, AreReportedByNameAndNeverWaitedOnOrCounted) {
    const struct {
        const char* what;
        QString list;
        std::function<void(const QString&)> make;
    } rows[] = {
        {"a pipe as Database 2", wordfile::kDatabase2,
         [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }},
        // Read as it is, a device of zeros is a list of 999 words.
        {"a device as Database 1", wordfile::kDatabase1,
         [](const QString& p) { QFile::link("/dev/zero", p); }},
        {"a folder as MY Database", wordfile::kMyDatabase,
         [](const QString& p) { QDir().mkpath(p); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SimApp s;
        for (const QString& list :
             {wordfile::kDatabase1, wordfile::kDatabase2, wordfile::kMyDatabase})
            s.writeFile(list, wordFile({"CAT"}, 'A'));
        s.start();
        QFile::remove(s.host(r.list));
        r.make(s.host(r.list));
        s.key("frmMain", 'w');
        ASSERT_EQ(s.sim().messages.size(), 1);
        const QString file = r.list.section('\\', -1);
        EXPECT_TRUE(s.sim().messages[0].contains(file)) << s.sim().messages[0].toStdString();
        // Told, and the picker stays for another choice.
        EXPECT_FALSE(s.sim().ended());
        EXPECT_TRUE(s.screen("frmWordsDatbase").isShown());
    }
}

TEST(WordListsThatAreNoFiles, AHugeListIsReadNoFurtherThanItsRecords) {
    SimApp s;
    s.writeFile(wordfile::kDatabase2, wordFile({"CAT"}, 'A'));
    s.writeFile(wordfile::kDatabase1, wordFile({"CAT"}, 'A'));
    s.start();
    // Sparse: eight gigabytes that take no room on the disk, records 1 to 999 at the front.
    for (const QString& list : {wordfile::kDatabase1, wordfile::kScratch}) {
        QFile f(s.host(list));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(8LL * 1024 * 1024 * 1024));
    }
    s.key("frmMain", 'h');
    s.click("frmHelp", "English");
    EXPECT_TRUE(s.sim().messages.isEmpty());
    // Rewritten as the 999 records it has, each with the new setting.
    EXPECT_EQ(s.readFile(wordfile::kDatabase1), wordFile({"CAT"}, 'E'));
    EXPECT_EQ(ListTools(s.app().words()).mix(1), "");
    EXPECT_EQ(s.readFile(wordfile::kDatabase1).size(), kRecordsPerFile * kRecordBytes);
    EXPECT_EQ(s.app().words().read(wordfile::kDatabase1, 1).word(), "CAT         ");

    // The first run keeps what the file of the choice holds after record 1, as far as a
    // list's records go.
    SimApp first;
    QFile f(first.host(wordfile::kSelected));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(8LL * 1024 * 1024 * 1024));
    f.close();
    first.start();
    EXPECT_TRUE(first.sim().messages.isEmpty());
    const QByteArray datab = first.readFile(wordfile::kSelected);
    EXPECT_EQ(datab.size(), kRecordsPerFile * kRecordBytes);
    EXPECT_EQ(first.app().words().read(wordfile::kSelected, 1).word(), "1           ");
}

TEST_F(WordFileSafety, WritesNeverFollowALinkOutOfTheDrive) {
    QTemporaryDir outside;
    const QString victim = outside.filePath("victim.ddt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const WordFiles& files = app.app().words();
    ASSERT_TRUE(QFile::link(victim, app.host("c:\\twdemo\\wd\\wd5.ddt")));
    ASSERT_TRUE(QFile::link(outside.path(), app.host("c:\\twdemo\\wd") + "/out"));
    EXPECT_THROW(files.write(wordfile::kMyDatabase, 1, WordRecord::withWord("X")), RunTimeError);
    EXPECT_THROW(files.copy(wordfile::kDatabase1, wordfile::kMyDatabase), RunTimeError);
    EXPECT_FALSE(files.replace("c:\\twdemo\\wd\\out\\victim.ddt", "gone").isEmpty());
    EXPECT_FALSE(files.replace("c:\\twdemo\\wd\\out\\new.ddt", "new").isEmpty());
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
    EXPECT_FALSE(QFile::exists(outside.filePath("new.ddt")));

    // Deleting the link deletes the link, and nothing is deleted through a linked folder.
    EXPECT_FALSE(files.remove("c:\\twdemo\\wd\\out\\victim.ddt"));
    EXPECT_TRUE(files.remove(wordfile::kMyDatabase));
    EXPECT_FALSE(QFileInfo(app.host("c:\\twdemo\\wd") + "/wd5.ddt").isSymLink());
    EXPECT_TRUE(QFile::exists(victim));

    // A link that stays inside the drive is written through as before.
    ASSERT_TRUE(QFile::link(app.host(wordfile::kDatabase1), app.host("c:\\twdemo\\wd\\alias.ddt")));
    files.write("c:\\twdemo\\wd\\alias.ddt", 2, WordRecord::withWord("DOG"));
    EXPECT_EQ(files.read(wordfile::kDatabase1, 2).word(), "DOG         ");
}

// The choice of a database is written into "datab.ddt" before the activity opens: whatever
// stands in its place, the message names the file and says what is wrong with it.
TEST(TheChoiceOfADatabase, SaysWhatIsWrongWithTheFileThatHoldsIt) {
    giveUpFilePrivileges();
    QTemporaryDir outside;
    {
        QFile f(outside.filePath("far.ddt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* cause;
    } rows[] = {
        {"a link to /dev/zero", [](const QString& p) { QFile::link("/dev/zero", p); },
         "a link that leads outside the drive folder, to a device, pipe or folder, not a file"},
        {"a dangling link out", [&](const QString& p) { QFile::link(outside.filePath("none"), p); },
         "a link that leads outside the drive folder, to nothing that is there"},
        {"a link to a file out of the drive",
         [&](const QString& p) { QFile::link(outside.filePath("far.ddt"), p); },
         "a link that leads outside the drive folder"},
        {"a file it may not read",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.close();
             QFile::setPermissions(p, {});
         },
         "no permission to read or write it"},
        {"a pipe", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         "not a word file"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SimApp s;
        s.writeFile(wordfile::kDatabase2, wordFile({"CAT"}, 'A'));
        s.writeFile(wordfile::kDatabase1, wordFile({"CAT"}, 'A'));
        s.start();
        QFile::remove(s.host(wordfile::kSelected));
        r.make(s.host(wordfile::kSelected));
        s.key("frmMain", 'w');
        s.key("frmWordsDatbase", '1');
        ASSERT_EQ(s.sim().messages.size(), 1);
        const QString msg = s.sim().messages[0];
        EXPECT_TRUE(msg.contains("datab.ddt")) << msg.toStdString();
        EXPECT_TRUE(msg.contains(r.cause)) << msg.toStdString();
        EXPECT_FALSE(msg.contains("bad file name")) << msg.toStdString();
        EXPECT_FALSE(msg.contains("read-only")) << msg.toStdString();
    }
}

TEST(WordRecordNumbers, OnlyOneTo999AreRecords) {
    SimApp s;
    const WordFiles& f = s.app().words();
    for (int n : {0, -1, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(n);
        EXPECT_THROW(f.read(wordfile::kScratch, n), RunTimeError);
        EXPECT_THROW(f.write(wordfile::kScratch, n, {}), RunTimeError);
    }
    EXPECT_EQ(s.readFile(wordfile::kScratch).size(), 0);
    f.write(wordfile::kScratch, 999, WordRecord::withWord("LAST"));
    EXPECT_EQ(s.readFile(wordfile::kScratch).size(), 999 * kRecordBytes);
    EXPECT_EQ(f.read(wordfile::kScratch, 999).word(), "LAST        ");
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(fromCp1252(QByteArray(1, char(b))), QString(QChar(b)));
    }
    // Through a record: written back byte for byte.
    SimApp s;
    WordRecord r;
    for (int i = 0; i < kRecordBytes; ++i) r.bytes[size_t(i)] = char(0x81 + (i % 2) * 0x1C);
    const WordRecord back = WordRecord::withWord(r.word());
    EXPECT_EQ(QByteArray(back.bytes.data(), kWordWidth), QByteArray(r.bytes.data(), kWordWidth));
}

}  // namespace
}  // namespace bs::test
