// Installing a created word: the word tests, the look-up, the rebuilt database and the
// media copies, with the failures that must leave everything as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "shell/StartUp.h"
#include "support/SimApp.h"
#include "support/WordFiles.h"
#include "words/WordInstall.h"
#include "words/WordLists.h"

namespace bs::test {
namespace {

using namespace create;

// Each test gets a fresh SimApp with Database 1 set to 'E', Database 2 starting with CLOWN, a
// scratch list filled with 'A' and '%', and template media in the wd folder. Each template holds
// "template " plus its name, so a copy can be traced to its source.
class Install : public ::testing::Test {
  protected:
    Install() {
        s.writeFile(wordfile::kDatabase1, wordFile({"CAT", "HAT"}, 'E'));
        s.writeFile(wordfile::kDatabase2, wordFile({"CLOWN", "SUN", "MOON"}));
        s.writeFile(wordfile::kScratch, wordFile({"OLD"}, 'A', '%'));
        for (const char* t :
             {"word.jpg", "name.jpg", "sample.jpg", "pop.wav", "harp.wav", "sample.wav",
              "WellDone.avi", "VeryGood.avi", "NoVideo.avi", "sample.avi"})
            s.writeFile(QString("c:\\twdemo\\wd\\") + t, QByteArray("template ") + t);
        // The user's chosen files live in a temporary folder outside the simulated drive.
        QDir().mkpath(user.path());
    }
    QString userFile(const QString& name, const QByteArray& bytes) {
        const QString path = user.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Hidden and system entries are listed too, so the .install- marks show up.
    QStringList media() const {
        return QDir(s.host("c:\\twdemo\\av")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Builds a new installer over the simulated drive and the app's word files on each call.
    WordInstaller installer() { return WordInstaller(s.sim().drive(), s.app().words()); }

    SimApp s;
    QTemporaryDir user;
};

TEST(CreateWordTests, LengthAndRefusedWords) {
    struct Row {
        const char* typed;
        bool passes;            // the Create button's test
        const char* installed;  // the word at YES, nullptr: refused there
    };
    // A row that passes but has nullptr as its installed word gets through the Create button's
    // test and is refused only at install.
    const Row rows[] = {
        {"a", false, nullptr},
        {"dog", true, "DOG"},
        {"ab", true, "AB"},
        {"abcdefghijkl", true, "ABCDEFGHIJKL"},
        {"abcdefghijklm", false, nullptr},
        {"PISS", false, nullptr},
        {"piss", false, nullptr},
        {"Piss", true, "PISS"},      // only the all-capital and all-small forms are refused
        {"pissed", true, "PISSED"},  // a whole-word entry
        {"shits", false, nullptr},   // a four-letter beginning
        {"bastardly", false, nullptr},
        {"BASTARDS", false, nullptr},
        {"Bastard", true, "BASTARD"},
        {"ARS", false, nullptr},
        {"arse", true, "ARSE"},
        {"..\\X", true, nullptr},  // a paste passes the first test but never becomes a path
        {"do g", true, nullptr},
        {"d0g", true, nullptr},
        {"\xc3\x9f\xc3\x9f", true, nullptr},  // upper-cases to plain letters, still refused
    };
    // Each row checks both tests: wordPasses for the button, and wordToInstall, which gives the
    // upper-cased word or no value.
    for (const Row& r : rows) {
        const QString typed = QString::fromUtf8(r.typed);
        EXPECT_EQ(wordPasses(typed), r.passes) << r.typed;
        const auto w = wordToInstall(typed);
        if (r.installed)
            EXPECT_EQ(w.value_or("none"), r.installed) << r.typed;
        else
            EXPECT_FALSE(w.has_value()) << r.typed;
    }
}

TEST_F(Install, NewWordGoesFirstAndTheMediaAreCopiedUnchanged) {
    // Database 2 is rewritten with '#' as its fill, so the check below shows that the record tails
    // come from the scratch list.
    s.writeFile(wordfile::kDatabase2, wordFile({"CLOWN", "SUN", "MOON"}, 0, '#'));
    // A GIF header and 70000 more bytes; the copy must match byte for byte even though it is saved
    // as DOG.jpg.
    const QByteArray gif = QByteArray("GIF89a") + QByteArray(70000, '\x01');
    CreateChoices c;
    c.picture = {kUserFile, userFile("dog.GIF", gif)};
    // Numbered choices pick templates: as the reads below show, sound 2 gives harp.wav and video 3
    // gives NoVideo.avi.
    c.sound = {2, {}};
    c.video = {3, {}};
    const Outcome out = installer().install("DOG", 2, c);
    ASSERT_TRUE(out.ok) << out.message.toStdString();

    const QByteArray db = s.readFile(wordfile::kDatabase2);
    // The rebuilt file is padded out to kRecordsPerFile whole records.
    ASSERT_EQ(db.size(), kRecordsPerFile * kRecordBytes);
    // DOG takes record 1 and pushes the old words down: CLOWN to 2, MOON to 4, and then a free
    // slot at 5.
    EXPECT_EQ(wordOf(db, 1), "DOG         ");
    EXPECT_EQ(wordOf(db, 2), "CLOWN       ");
    EXPECT_EQ(wordOf(db, 4), "MOON        ");
    EXPECT_EQ(wordOf(db, 5), kEmptySlot);
    // Only the word fields come from the database; the rest of each record from the scratch
    // list, which now equals the database.
    EXPECT_EQ(db.mid(12, 9), QByteArray("A%%%%%%%%"));
    EXPECT_EQ(s.readFile(wordfile::kScratch), db);

    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.jpg"), gif);
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.wav"), QByteArray("template harp.wav"));
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.avi"), QByteArray("template NoVideo.avi"));
    EXPECT_EQ(media(), (QStringList{"DOG.avi", "DOG.jpg", "DOG.wav"}));
    EXPECT_EQ(QFileInfo(s.host("c:\\twdemo\\av\\DOG.jpg")).permissions() & QFile::ReadOther,
              QFile::ReadOther);
}

TEST_F(Install, DatabaseOneKeepsItsUsUkSettingAndGapsClose) {
    // A gap in the old list closes up; the scratch list's accent letter ('A') does not win.
    QByteArray db1 = wordFile({"CAT", "HAT", "1           ", "BAT"}, 'E');
    s.writeFile(wordfile::kDatabase1, db1);
    ASSERT_TRUE(installer().install("DOG", 1, {}).ok);
    const QByteArray db = s.readFile(wordfile::kDatabase1);
    EXPECT_EQ(wordOf(db, 1).trimmed() + wordOf(db, 2).trimmed() + wordOf(db, 3).trimmed() +
                  wordOf(db, 4).trimmed(),
              "DOGCATHATBAT");
    // Byte 12 of every record, not only the records holding words, keeps Database 1's 'E'.
    for (int n = 1; n <= kRecordsPerFile; ++n) ASSERT_EQ(db[(n - 1) * kRecordBytes + 12], 'E');
    // Stages left without a choice give no file.
    EXPECT_TRUE(media().isEmpty());
}

TEST_F(Install, TheWordBeforeNineHundredNinetySevenOthersFillsTheList) {
    // 997 words plus DOG reach record 998, which is what databaseFull looks at; record 999 stays
    // free.
    s.writeFile(wordfile::kDatabase2, wordFile(numberedWords(997)));
    EXPECT_FALSE(databaseFull(s.app().words(), wordfile::kDatabase2));
    ASSERT_TRUE(installer().install("DOG", 2, {}).ok);
    const QByteArray db = s.readFile(wordfile::kDatabase2);
    EXPECT_EQ(wordOf(db, 1).trimmed(), "DOG");
    EXPECT_EQ(wordOf(db, 998).trimmed(), "W997");
    EXPECT_EQ(wordOf(db, 999), kEmptySlot);
    EXPECT_TRUE(databaseFull(s.app().words(), wordfile::kDatabase2));
}

TEST_F(Install, LookUpComparesTheWholeFieldOfRecordsOneTo998) {
    const WordFiles& f = s.app().words();
    EXPECT_EQ(findWord(f, "HAT"), 1);
    // findWord gives the number of the database that holds the word, or 0. The padded form
    // matches, but SU does not match SUN, because the whole field is compared.
    EXPECT_EQ(findWord(f, "SUN         "), 2);
    EXPECT_EQ(findWord(f, "SU"), 0);
    EXPECT_EQ(findWord(f, "DOG"), 0);
    EXPECT_EQ(countWords(f, wordfile::kDatabase2), 3);
    // 998 numbered words and then LAST fill record 999. countWords sees all 999, while findWord
    // stops at 998.
    QStringList full = numberedWords(998);
    full << "LAST";
    s.writeFile(wordfile::kDatabase2, wordFile(full));
    EXPECT_EQ(countWords(f, wordfile::kDatabase2), 999);
    EXPECT_EQ(findWord(f, "W998"), 2);
    EXPECT_EQ(findWord(f, "LAST"), 0);  // record 999 is not compared
    EXPECT_TRUE(databaseFull(f, wordfile::kDatabase2));
    EXPECT_FALSE(databaseFull(f, wordfile::kDatabase1));
    // A short file has no record 998.
    s.writeFile(wordfile::kDatabase1, wordFile({"CAT"}).left(50 * kRecordBytes));
    EXPECT_FALSE(databaseFull(f, wordfile::kDatabase1));
    EXPECT_EQ(countWords(f, wordfile::kDatabase1), 1);
}

TEST_F(Install, ReplaceCopiesOverEveryCaseSpellingAndLeavesTheWordFiles) {
    // Sun.jpg and sun.JPG are both case spellings of SUN.jpg; the replace leaves a single SUN.jpg
    // holding the sample picture.
    s.writeFile("c:\\twdemo\\av\\Sun.jpg", "old picture");
    s.writeFile("c:\\twdemo\\av\\sun.JPG", "older picture");
    s.writeFile("c:\\twdemo\\av\\SUN.wav", "old sound");
    const QByteArray db2 = s.readFile(wordfile::kDatabase2);
    const QByteArray wc = s.readFile(wordfile::kScratch);
    CreateChoices c;
    c.picture = {kSample, {}};
    ASSERT_TRUE(installer().replaceMedia("SUN", c).ok);
    EXPECT_EQ(media(), (QStringList{"SUN.jpg", "SUN.wav"}));
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\SUN.jpg"), QByteArray("template sample.jpg"));
    // The sound had no choice, so SUN.wav keeps its old content.
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\SUN.wav"), QByteArray("old sound"));
    EXPECT_EQ(s.readFile(wordfile::kDatabase2), db2);
    EXPECT_EQ(s.readFile(wordfile::kScratch), wc);
}

TEST_F(Install, AFailedCopyLeavesTheDatabasesAndTheMediaFolderAsTheyWere) {
    s.writeFile("c:\\twdemo\\av\\DOG.wav", "an old recording");
    const QByteArray db1 = s.readFile(wordfile::kDatabase1);
    const QByteArray db2 = s.readFile(wordfile::kDatabase2);
    const QStringList before = media();

    CreateChoices c;
    c.picture = {kUserFile, userFile("dog.jpg", QByteArray(100000, 'p'))};
    c.sound = {kUserFile, userFile("dog.wav", QByteArray(200000, 's'))};
    c.video = {1, {}};

    struct Case {
        const char* what;
        std::function<void()> arrange;
        WriteFault fault;
        bool diskFull;
    };
    // Counts the Write steps of one install; it is reset for each case.
    int writes = 0;
    const Case cases[] = {
        {"chosen file removed", [&] { QFile::remove(c.sound.userFile); }, {}, false},
        {"disk full half-way through the second copy", [] {},
         [&](WriteStep step, const QString&, qint64 written) {
             // ENOSPC is returned from the fourth Write step once bytes have been written, and the
             // outcome must report it as diskFull; EIO in the next case must not.
             return step == WriteStep::Write && ++writes > 3 && written > 0 ? ENOSPC : 0;
         },
         true},
        {"write error", [] {},
         [](WriteStep step, const QString&, qint64) { return step == WriteStep::Write ? EIO : 0; },
         false},
    };
    for (const Case& k : cases) {
        // Each pass restores dog.wav, which the first case deletes, and starts with a fresh
        // installer and the case's fault in force.
        userFile("dog.wav", QByteArray(200000, 's'));
        writes = 0;
        WordInstaller w = installer();
        k.arrange();
        const InjectWriteFault fault(k.fault);
        const Outcome out = w.install("DOG", 1, c);
        EXPECT_FALSE(out.ok) << k.what;
        EXPECT_EQ(out.diskFull, k.diskFull) << k.what;
        EXPECT_FALSE(out.message.isEmpty()) << k.what;
        EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1) << k.what;
        EXPECT_EQ(s.readFile(wordfile::kDatabase2), db2) << k.what;
        EXPECT_EQ(media(), before) << k.what;
        // An older DOG.wav already in the media folder must survive a failed install.
        EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.wav"), QByteArray("an old recording"));
    }
}

TEST_F(Install, NothingIsWrittenThroughALinkOutOfTheDriveFolder) {
    QTemporaryDir outside;
    // A file outside the drive that a link will point to; its contents must not change.
    const QString victim = userFile("victim", wordFile({"MINE"}));
    const QByteArray mine = wordFile({"MINE"});
    const struct {
        const char* what;
        std::function<void()> link;
        int target;
    } rows[] = {
        {"Database 2",
         [&] {
             // Database 2 is replaced by a link to the outside file, so an install into it must
             // fail.
             QFile::remove(s.host(wordfile::kDatabase2));
             QFile::link(victim, s.host(wordfile::kDatabase2));
         },
         2},
        {"the media folder",
         [&] {
             // The media folder itself becomes a link to a folder outside the drive.
             QDir(s.host("c:\\twdemo\\av")).removeRecursively();
             QFile::link(outside.path(), s.host("c:\\twdemo\\av"));
         },
         1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        r.link();
        const QByteArray db1 = s.readFile(wordfile::kDatabase1);
        CreateChoices c;
        c.picture = {kSample, {}};
        c.sound = {1, {}};
        const Outcome out = installer().install("DOG", r.target, c);
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.message.contains("outside the drive")) << out.message.toStdString();
        // Nothing may appear in the outside folder, and Database 1 must stay as it was.
        EXPECT_TRUE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1);
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), mine);
        EXPECT_FALSE(media().contains("DOG.jpg"));
    }
}

TEST_F(Install, AWordGoesIntoItsDatabaseOnlyOnceItsMediaAreInPlace) {
    // The recording cannot be put in place: a folder has its name.
    QDir().mkpath(s.host("c:\\twdemo\\av\\DOG.wav"));
    const QByteArray db1 = s.readFile(wordfile::kDatabase1);
    const QByteArray wc = s.readFile(wordfile::kScratch);
    CreateChoices c;
    c.picture = {kSample, {}};
    c.sound = {1, {}};
    const Outcome out = installer().install("DOG", 1, c);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.contains("DOG.wav")) << out.message.toStdString();
    EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1);
    EXPECT_EQ(s.readFile(wordfile::kScratch), wc);
    // Neither the picture already put in place nor any copy is left behind.
    EXPECT_TRUE(media().isEmpty()) << media().join(' ').toStdString();
}

TEST_F(Install, OnlyRegularFilesOfAtMost500MbAreRead) {
    const QString fifo = user.filePath("pipe.wav");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = user.filePath("big.avi");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxUserFileBytes + 1));  // sparse: no disk space taken
    }
    const QString target = userFile("real.jpg", "picture");
    // link.jpg is a link to a regular file and counts as regular; folder.jpg links to a folder and
    // does not.
    QFile::link(target, user.filePath("link.jpg"));
    QFile::link(user.path(), user.filePath("folder.jpg"));

    EXPECT_FALSE(isRegularFile(fifo));
    EXPECT_TRUE(isRegularFile(user.filePath("link.jpg")));
    EXPECT_FALSE(isRegularFile(user.filePath("folder.jpg")));

    const QByteArray db1 = s.readFile(wordfile::kDatabase1);
    // A fifo, a file one byte over kMaxUserFileBytes and a link to a folder are each refused with
    // a message before anything is written.
    for (const QString& path : {fifo, big, user.filePath("folder.jpg")}) {
        CreateChoices c;
        c.video = {kUserFile, path};
        const Outcome out = installer().install("DOG", 1, c);
        EXPECT_FALSE(out.ok) << path.toStdString();
        EXPECT_FALSE(out.message.isEmpty());
    }
    EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1);
    EXPECT_TRUE(media().isEmpty());

    CreateChoices c;
    c.picture = {kUserFile, user.filePath("link.jpg")};
    // A link to a regular file is followed, and its target's bytes are copied.
    ASSERT_TRUE(installer().install("DOG", 1, c).ok);
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.jpg"), QByteArray("picture"));
}

TEST(UserFolders, FileListsFilterByPatternInAnyCaseAndListRegularFilesOnly) {
    QTemporaryDir d;
    for (const char* name : {"a.jpg", "B.JPG", "c.Bmp", "d.gif", "e.png", "f.wav", "g.jpeg"}) {
        QFile f(d.filePath(name));
        f.open(QIODevice::WriteOnly);
    }
    QDir(d.path()).mkdir("sub.jpg");
    QDir(d.path()).mkdir("Album");
    ::mkfifo(QFile::encodeName(d.filePath("pipe.jpg")).constData(), 0600);
    QFile::link(d.filePath("gone.jpg"), d.filePath("broken.jpg"));
    // Patterns are separated by ';' and match in any case; g.jpeg is not matched by *.jpg.
    EXPECT_EQ(listFiles(d.path(), "*.jpg;*.bmp;*.gif"),
              (QStringList{"a.jpg", "B.JPG", "c.Bmp", "d.gif"}));
    EXPECT_EQ(listFiles(d.path(), "*.wav"), QStringList{"f.wav"});
    EXPECT_EQ(listFiles(d.path(), "*.avi;*.mpg"), QStringList{});
    // Folders are listed apart from files, in name order.
    EXPECT_EQ(listFolders(d.path()), (QStringList{"Album", "sub.jpg"}));
}

// An install killed, in a process of its own, when its fault asks for the step.
void killedInstalling(const WordInstaller& w, const CreateChoices& c,
                      const std::function<bool(WriteStep, const QString&)>& killAt) {
    // The install runs in a forked child, so a SIGKILL at the chosen step ends it mid-way without
    // ending the test. A child that is never killed exits 0, which fails the WIFSIGNALED check.
    const pid_t child = ::fork();
    if (child == 0) {
        // The hook never returns a fault; it only kills the process at the step killAt picks.
        const InjectWriteFault kill([&](WriteStep step, const QString& temp, qint64) {
            if (killAt(step, temp)) ::kill(::getpid(), SIGKILL);
            return 0;
        });
        w.install("DOG", 1, c);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(Install, AnInstallKilledBeforeItsListNamesTheWordLeavesNoMediaAfterTheNextStart) {
    const QByteArray db1 = s.readFile(wordfile::kDatabase1);
    CreateChoices c;
    c.picture = {kSample, {}};
    c.sound = {1, {}};
    c.video = {2, {}};
    const struct {
        const char* what;
        std::function<bool(WriteStep, const QString&)> killAt;
    } rows[] = {
        {"the media placed, the scratch list not begun",
         [](WriteStep step, const QString& temp) {
             // Killed as the scratch list's temporary file is created: the media are placed and no
             // list has changed.
             return step == WriteStep::Create && temp.contains("wc.ddt");
         }},
        {"the scratch list replaced, the database not",
         [](WriteStep step, const QString& temp) {
             // Killed as the database's temporary file is renamed, after the scratch list was
             // already replaced.
             return step == WriteStep::Rename && temp.contains("wd.ddt");
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        killedInstalling(installer(), c, r.killAt);
        // The kill left the media in place, and the mark that tells of them.
        ASSERT_TRUE(media().contains("DOG.jpg")) << media().join(' ').toStdString();
        // Exactly one .install- mark remains.
        ASSERT_EQ(media().filter(QRegularExpression("^\\.install-")).size(), 1);
        EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1);

        // What the next start and the wizard's opening do.
        removeWriteLeftovers(s.app());
        // No list names DOG, so the sweep removes its media and the mark, and Database 1 stays
        // untouched.
        EXPECT_TRUE(media().isEmpty()) << media().join(' ').toStdString();
        EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1);
    }
}

TEST_F(Install, TheMediaOfAnInstallThatFinishedOrStillRunsStay) {
    CreateChoices c;
    c.picture = {kSample, {}};
    // Killed after its list was replaced, before its mark went: the list names the word.
    ASSERT_TRUE(installer().install("DOG", 1, c).ok);
    // A mark naming DOG, whose install finished: DOG is in the list, so the sweep keeps its
    // picture and removes only the mark.
    s.writeFile("c:\\twdemo\\av\\.install-AbC123", "DOG\n");
    // An install under way in another copy of the program holds its mark.
    s.writeFile("c:\\twdemo\\av\\EMU.jpg", "a picture");
    // A mark held open by a TempFile stands for an install that is still running; it and EMU.jpg
    // stay even though no list names EMU.
    TempFile live(s.host("c:\\twdemo\\av"), "install");
    ASSERT_TRUE(live.ok());
    ASSERT_EQ(live.write("EMU\n", 4), 0);
    // A list that is missing is looked at as it is, not made (its absence has a meaning).
    ASSERT_FALSE(s.app().words().exists(wordfile::kMyDatabase));
    removeWriteLeftovers(s.app());
    EXPECT_FALSE(s.app().words().exists(wordfile::kMyDatabase));
    EXPECT_EQ(media(), (QStringList{QFileInfo(live.path()).fileName(), "DOG.jpg", "EMU.jpg"}));
}

// The copy of a chosen file is held locked from its first byte: a copy of the program
// starting meanwhile sweeps the media folder and leaves it be.
TEST_F(Install, ACopyBeingMadeIsNeverTakenForALeftover) {
    CreateChoices c;
    c.sound = {kUserFile, userFile("dog.wav", QByteArray(300000, 's'))};
    int removed = 0, checks = 0;
    // Each Write step with bytes written to the .create- copy runs a sweep of the media folder,
    // which must remove nothing and must find the copy still there.
    const InjectWriteFault sweep([&](WriteStep step, const QString& temp, qint64 written) {
        if (step == WriteStep::Write && written > 0 && temp.contains(".create-")) {
            removed += removeLeftovers(s.host("c:\\twdemo\\av"));
            EXPECT_TRUE(QFile::exists(temp)) << temp.toStdString();
            ++checks;
        }
        return 0;
    });
    ASSERT_TRUE(installer().install("DOG", 1, c).ok);
    // A positive count shows the sweep really ran while the copy was being made.
    EXPECT_GT(checks, 0);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.wav"), QByteArray(300000, 's'));
}

}  // namespace
}  // namespace bs::test
