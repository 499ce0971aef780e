// The help screen: opening and leaving it, the section shortcuts, the US/UK English choice
// and its writes into the word files, the web links and the read-me document.
#include <gtest/gtest.h>

#include "shell/Help.h"
#include "shell/Recordings.h"
#include "shell/WebLink.h"
#include "support/SimApp.h"
#include "support/WordFiles.h"

namespace bs::test {
namespace {

// kWd is the file whose first record decides which ON label shows; kWc is the second file the
// accent choice rewrites, and the cases below let it be short or absent.
const QString kWd = QStringLiteral("c:\\twdemo\\wd\\wd.ddt");
const QString kWc = QStringLiteral("c:\\twdemo\\wd\\wc.ddt");

// A word file of n records whose every byte is distinct from its neighbours', so a change
// to any byte but the accent letter shows.
QByteArray patternedFile(int records, char accent) {
    // Each record is the 12 bytes of the fixed word, then the accent byte at offset 12, then
    // filler up to kRecordBytes, so the accent letter is always at offset 12 of its record.
    QByteArray b;
    for (int n = 0; n < records; ++n) {
        QByteArray r = toCp1252(fixedWord(QString("WORD%1").arg(n)));
        r.append(accent);
        // The filler is shifted by the record number as well as the offset: byte 13 is 'a' + 13 =
        // 'n' in record 0 and 'o' in record 1, so a byte moved within or between records fails the
        // comparison.
        for (int i = 13; i < kRecordBytes; ++i) r.append(char('a' + (n + i) % 26));
        b.append(r);
    }
    return b;
}

// Main menu shown, "wd2.ddt" present so the first run is not part of the test.
struct HelpFixture : ::testing::Test {
    // The options reach the simulated app before SetUp; TEST_F always builds the fixture with the
    // defaults, so a test needing an edition builds its own SimApp.
    explicit HelpFixture(SimOptions o = {}) : app(o) {}
    void SetUp() override {
        // The zero accent byte shows neither ON label, and only kWd is read for them, so this file
        // never decides a label.
        app.writeFile("c:\\twdemo\\wd\\wd2.ddt", patternedFile(kRecordsPerFile, '\0'));
        app.start();
    }
    // ASSERT in a void helper returns only from the helper, so a test calling this goes on after a
    // failed open and its later checks fail too.
    void openHelp() {
        app.key("frmMain", 'h');
        ASSERT_EQ(app.shownScreens(), QStringList{"frmHelp"});
    }
    // The screen is looked up on every call, so it still answers isLoaded() after the help screen
    // has been unloaded.
    Screen& help() { return app.screen("frmHelp"); }
    SimApp app;
};

TEST_F(HelpFixture, MainMenuOpensItByKeyAndClick) {
    openHelp();
    EXPECT_TRUE(app.screen("frmMain").isLoaded());  // the menu only hides itself
    // On the help screen 'q' only leaves, as any key does; the main menu is then shown again and
    // its label reopens help.
    app.key("frmHelp", 'q');
    app.click("frmMain", "lblHelp");
    EXPECT_EQ(app.shownScreens(), QStringList{"frmHelp"});
}

TEST_F(HelpFixture, AnyKeyAndExitReturnToTheMainMenu) {
    // Esc, Enter, letters that are items of the menus, a digit, a blank, a keypad sign.
    for (int ch : {27, 13, int('H'), int('h'), int('Q'), int('e'), int('7'), int(' '), int('*')}) {
        // Each pass opens help again because every key unloads it; 'Q', 'e' and 'H' mean quit,
        // exit or help elsewhere, yet here they neither end the program nor reopen help.
        SCOPED_TRACE(ch);
        openHelp();
        app.key("frmHelp", ch);
        EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
        EXPECT_FALSE(help().isLoaded());
        EXPECT_FALSE(app.sim().ended());
    }
    openHelp();
    // Label2 is the exit label and takes the same way back as a key.
    app.click("frmHelp", "Label2");
    EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
    EXPECT_FALSE(help().isLoaded());
    EXPECT_FALSE(app.sim().ended());
}

TEST_F(HelpFixture, OnLabelsFollowRecordOneOfDatabaseOne) {
    struct Case {
        const char* what;
        QByteArray wd;  // empty: no file
        bool aon, eon;
    };
    // Every record has 'A' except record 2, whose accent byte at kRecordBytes + 12 is 'E'; only US
    // may show, proving that later records are not consulted.
    QByteArray eInRecordTwo = patternedFile(kRecordsPerFile, 'A');
    eInRecordTwo[kRecordBytes + 12] = 'E';
    const Case cases[] = {
        {"US", patternedFile(kRecordsPerFile, 'A'), true, false},
        {"UK", patternedFile(kRecordsPerFile, 'E'), false, true},
        {"blank", patternedFile(kRecordsPerFile, ' '), false, false},
        {"small e", patternedFile(kRecordsPerFile, 'e'), false, false},
        {"zero byte", patternedFile(kRecordsPerFile, '\0'), false, false},
        {"only record 1 counts", eInRecordTwo, true, false},
        {"no file", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing first gives the "no file" case an absent file and stops one case's bytes
        // leaking into the next; removing a missing file just returns false.
        QFile::remove(app.host(kWd));
        if (!c.wd.isEmpty()) app.writeFile(kWd, c.wd);
        openHelp();
        EXPECT_EQ(help().shown("Aon"), c.aon);
        EXPECT_EQ(help().shown("Eon"), c.eon);
        // Esc leaves help, so the next openHelp() sees the main menu alone and its assertion
        // holds.
        app.key("frmHelp", 27);
    }
}

TEST_F(HelpFixture, AccentChoiceChangesOnlyTheAccentLetterOfBothFiles) {
    struct Case {
        const char* what;
        int wdRecords, wcRecords;  // -1: no file
        int extraBytes;            // a partial record after the whole ones
    };
    const Case cases[] = {
        {"full files", kRecordsPerFile, kRecordsPerFile, 0},
        {"short scratch list", kRecordsPerFile, 5, 0},
        {"no scratch list", kRecordsPerFile, -1, 0},
        {"short database", 3, kRecordsPerFile, 0},
        {"cut inside a record", 7, kRecordsPerFile, 9},
        {"longer than 999 records", kRecordsPerFile + 2, kRecordsPerFile, 0},
    };
    for (const Case& c : cases) {
        for (const auto& [button, letter] :
             {std::pair{"American", 'A'}, std::pair{"English", 'E'}}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.what, button).toStdString());
            // "PARTIAL.." is nine bytes, so extraBytes 9 appends all of it as a ninth-byte-long
            // record 8 after seven whole records; extraBytes 0 appends nothing.
            QByteArray wd =
                patternedFile(c.wdRecords, 'X') + QByteArray("PARTIAL..").left(c.extraBytes);
            // An absent wc stays an empty array, so the loop below expects every one of its
            // records to be a free slot.
            QByteArray wc = c.wcRecords < 0 ? QByteArray() : patternedFile(c.wcRecords, 'Y');
            app.writeFile(kWd, wd);
            QFile::remove(app.host(kWc));
            if (c.wcRecords >= 0) app.writeFile(kWc, wc);
            openHelp();
            app.click("frmHelp", button);

            // before is what was written, or empty for a file that did not exist, so a missing
            // file is checked exactly like one with no records.
            for (const auto& [path, before] : {std::pair{kWd, wd}, std::pair{kWc, wc}}) {
                // A list is read, and so written back, no further than its 999 records.
                const QByteArray after = app.readFile(path);
                // Every file comes back at exactly this size, whether it was short, cut inside a
                // record, absent or two records too long.
                ASSERT_EQ(after.size(), kRecordsPerFile * kRecordBytes);
                for (int n = 1; n <= kRecordsPerFile; ++n) {
                    // recordOf counts from 1; a record beyond the end of before comes back short
                    // or empty and is completed from the slot below.
                    const QByteArray rec = recordOf(after, n);
                    ASSERT_EQ(rec[12], letter) << "record " << n;
                    QByteArray expected = recordOf(before, n);
                    if (expected.size() < kRecordBytes) {
                        // What the file lacked is a free slot; what it had stays.
                        QByteArray slot =
                            toCp1252(kEmptySlot) + QByteArray(kRecordBytes - 12, '\0');
                        // For "cut inside a record", record 8 keeps its nine bytes "PARTIAL.." and
                        // takes the slot from byte 9 on, while records 9 to the end are whole free
                        // slots.
                        expected += slot.mid(expected.size());
                    }
                    // The chosen letter replaces the accent byte whatever was there, including the
                    // slot's zero at offset 12.
                    expected[12] = letter;
                    ASSERT_EQ(rec, expected) << "record " << n;
                }
            }
            // The labels follow the click at once, without leaving and reopening the screen.
            EXPECT_EQ(help().shown("Aon"), letter == 'A');
            EXPECT_EQ(help().shown("Eon"), letter == 'E');
            app.key("frmHelp", 27);
        }
    }
}

TEST_F(HelpFixture, AccentChoiceLeavesTheOtherDatabasesAlone) {
    // Both files are read before the click, and after it they must match byte for byte.
    const QByteArray wd2 = app.readFile("c:\\twdemo\\wd\\wd2.ddt");
    const QByteArray wd5 = app.readFile("c:\\twdemo\\wd\\wd5.ddt");
    openHelp();
    app.click("frmHelp", "English");
    EXPECT_EQ(app.readFile("c:\\twdemo\\wd\\wd2.ddt"), wd2);
    EXPECT_EQ(app.readFile("c:\\twdemo\\wd\\wd5.ddt"), wd5);
}

TEST_F(HelpFixture, ChosenAccentIsShownAgainOnTheNextVisit) {
    app.writeFile(kWd, patternedFile(kRecordsPerFile, 'A'));
    openHelp();
    app.click("frmHelp", "English");
    app.key("frmHelp", 27);
    // The second visit rereads record 1 of kWd, so the labels show what the click wrote.
    openHelp();
    EXPECT_FALSE(help().shown("Aon"));
    EXPECT_TRUE(help().shown("Eon"));
}

TEST_F(HelpFixture, ConfirmationIsZInTheChosenAccentAfterThePlayingSound) {
    // long.wav lasts 3 s and the confirmations 0.5 s; FZ.WAV is expected as c:/twdemo/wv/fz.wav,
    // so the recording is found whatever its letter case and slash style.
    app.writeWav("c:\\twdemo\\wv\\long.wav", 3);
    app.writeWav("c:\\twdemo\\wv\\FZ.WAV", 0.5);
    app.writeWav("c:\\twdemo\\wv\\fze.wav", 0.5);
    for (const auto& [button, letter, z] : {std::tuple{"English", 'E', "c:/twdemo/wv/fze.wav"},
                                            std::tuple{"American", 'A', "c:/twdemo/wv/fz.wav"}}) {
        SCOPED_TRACE(button);
        openHelp();
        app.trace().clear();
        // Nothing is playing yet, so playIfFree starts long.wav at once and it becomes sounds[0].
        ASSERT_TRUE(app.app().sound().playIfFree("c:\\twdemo\\wv\\long.wav"));
        const double t0 = app.now();
        // A key pressed while the confirmation waits is handled after it.
        app.keyAt(t0 + 1, "frmHelp", 'x');
        app.click("frmHelp", button);

        const auto sounds = app.sounds();
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[1].fields, (QStringList{"sound", "playWhenFree", z, "started"}));
        // The confirmation starts when long.wav ends, at t0 + 3, not when the button was clicked.
        EXPECT_NEAR(sounds[1].time, t0 + 3, 0.01);
        // Random Letters picks Z from the same file by the same rule.
        EXPECT_EQ(zRecording(readAccentLetter(app.app().words()), ZUse::Sample), QString(z));
        EXPECT_EQ(readAccentLetter(app.app().words()), QChar(letter));

        const auto keys = app.trace().named("key");
        ASSERT_EQ(keys.size(), 1u);
        // The held key is handled only after the confirmation has started, and as any key on help
        // does, it returns to the main menu.
        EXPECT_GE(keys[0].time, sounds[1].time);
        EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
        // Running on lets the confirmation finish before the next pass starts its own long.wav.
        app.run(1);
    }
}

TEST_F(HelpFixture, WebLinksOpenTheirPagesOfTheProductSite) {
    const std::pair<const char*, const char*> links[] = {
        {"MemDown", "/members/indexp.htm"},
        {"viewWords", "/mwords/wordlist.htm"},
        {"freeDown", "/mwords/index.htm"},
        {"Visittw", "/mstory/index.htm"},
    };
    openHelp();
    for (const auto& [label, path] : links) {
        SCOPED_TRACE(label);
        // Both logs are cleared per link, so exactly one open and no sound must come from this
        // click.
        app.trace().clear();
        app.sim().opened.clear();
        app.click("frmHelp", label);
        // Each address is the site root followed by the link's path.
        const QString address = App::site() + path;
        EXPECT_EQ(app.sim().opened, QStringList{address});
        const auto open = app.trace().named("open");
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].fields, (QStringList{"open", address, "ok"}));
        EXPECT_TRUE(app.sounds().empty());
        EXPECT_FALSE(help().shown("nointernet"));
        EXPECT_EQ(app.shownScreens(), QStringList{"frmHelp"});  // the screen stays
    }
}

TEST_F(HelpFixture, FailedWebLinkPlaysOnoAfterThePlayingSoundAndShowsTheNotice) {
    app.writeWav("c:\\twdemo\\wv\\long.wav", 2);
    app.writeWav("c:\\twdemo\\wv\\ono.wav", 0.5);
    // With the shell unavailable every open fails, which is the path that plays ono.wav and shows
    // the notice.
    app.sim().shellUnavailable = true;
    for (const char* label : {"MemDown", "viewWords", "freeDown", "Visittw"}) {
        SCOPED_TRACE(label);
        openHelp();
        app.trace().clear();
        ASSERT_TRUE(app.app().sound().playIfFree("c:\\twdemo\\wv\\long.wav"));
        const double t0 = app.now();
        app.click("frmHelp", label);

        const auto open = app.trace().named("open");
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0][2], "failed");
        const auto sounds = app.sounds();
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[1].fields,
                  (QStringList{"sound", "playWhenFree", "c:\\twdemo\\wv\\ono.wav", "started"}));
        // ono.wav waits for long.wav, which started at t0 and lasts 2 s.
        EXPECT_NEAR(sounds[1].time, t0 + 2, 0.01);
        EXPECT_TRUE(help().shown("nointernet"));

        // The notice stays until clicked; a click hides it and the screen stays.
        app.run(30);
        EXPECT_TRUE(help().shown("nointernet"));
        app.click("frmHelp", "nointernet");
        EXPECT_FALSE(help().shown("nointernet"));
        EXPECT_EQ(app.shownScreens(), QStringList{"frmHelp"});
        app.key("frmHelp", 27);
    }
}

TEST_F(HelpFixture, NoticeIsHiddenAgainOnTheNextVisit) {
    app.sim().shellUnavailable = true;
    openHelp();
    app.click("frmHelp", "freeDown");
    // The notice is visible when the screen is left, so the next visit proves the label starts
    // again from its design.
    ASSERT_TRUE(help().shown("nointernet"));
    app.key("frmHelp", 27);
    openHelp();
    EXPECT_FALSE(help().shown("nointernet"));
}

TEST_F(HelpFixture, ReadOpensTheReadMeWithoutAFailurePath) {
    app.writeFile("c:\\twdemo\\ReadMe.TXT", "Brainsprout\n");
    const QString readme = app.host("c:/twdemo/readme.txt");
    // The lowercase drive path resolves to the file written as ReadMe.TXT.
    ASSERT_TRUE(readme.endsWith("ReadMe.TXT"));  // found whatever its letter case
    for (bool shellWorks : {true, false}) {
        SCOPED_TRACE(shellWorks);
        app.sim().shellUnavailable = !shellWorks;
        app.sim().opened.clear();
        openHelp();
        app.trace().clear();
        app.click("frmHelp", "Read");
        // A failed open is only traced: unlike a web link it plays no sound and shows no notice.
        EXPECT_EQ(app.sim().opened, shellWorks ? QStringList{readme} : QStringList{});
        const auto open = app.trace().named("open");
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].fields, (QStringList{"open", readme, shellWorks ? "ok" : "failed"}));
        EXPECT_TRUE(app.sounds().empty());
        EXPECT_FALSE(help().shown("nointernet"));
        app.key("frmHelp", 27);
    }
}

TEST_F(HelpFixture, AbcShortcutOpensTheAbcMenuWhoseExitReturnsToTheMainMenu) {
    openHelp();
    // The ABC shortcut unloads help, so the ABC menu's exit goes to the main menu, not back to
    // help.
    app.click("frmHelp", "Label1");
    EXPECT_EQ(app.shownScreens(), QStringList{"frmABC"});
    EXPECT_FALSE(help().isLoaded());
    app.key("frmABC", 'e');
    EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
    EXPECT_FALSE(app.sim().ended());
}

TEST_F(HelpFixture, WordShortcutsOpenTheirDatabasePickers) {
    // Each picker is left with Esc, which must return to the main menu without ending the program.
    for (const auto& [label, picker] :
         {std::pair{"Label3", "frmWordsDatbase"}, std::pair{"Label5", "frmSpellDatBase"},
          std::pair{"Label6", "frmSpell1DatBase"}}) {
        SCOPED_TRACE(label);
        openHelp();
        app.click("frmHelp", label);
        EXPECT_EQ(app.shownScreens(), QStringList{picker});
        EXPECT_FALSE(help().isLoaded());
        app.key(picker, 27);
        EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
        EXPECT_FALSE(app.sim().ended());
    }
}

// No fixture is used, since each edition needs its own SimApp options; wd2.ddt is written here for
// the same reason as in SetUp.
TEST(HelpReading, HandsOverToTheStoryReaderOfItsEdition) {
    for (const auto& [edition, reader] :
         {std::pair{Edition::E1280, "talemill3"}, std::pair{Edition::E1024, "talemill2"},
          std::pair{Edition::E800, "talemill1"}}) {
        SCOPED_TRACE(reader);
        SimOptions o;
        o.edition = edition;
        SimApp app(o);
        app.writeFile("c:\\twdemo\\wd\\wd2.ddt", patternedFile(kRecordsPerFile, '\0'));
        app.start();
        app.key("frmMain", 'H');
        app.click("frmHelp", "Label4");
        ASSERT_EQ(app.sim().programsStarted.size(), 1);
        EXPECT_TRUE(app.sim().programsStarted[0].endsWith(QString("/") + reader));
        const auto spawn = app.trace().named("spawn");
        ASSERT_EQ(spawn.size(), 1u);
        // The spawn trace holds the drive-form reader file of the edition, while programsStarted
        // holds the host path it was started from.
        EXPECT_EQ(spawn[0][1], editionInfo(edition).readerFile);
        EXPECT_TRUE(app.sim().ended());
        EXPECT_TRUE(app.trace().named("unload").empty());  // a hand-over runs no unload step
    }
}

TEST_F(HelpFixture, MissingReaderLeavesTheHelpScreenInPlace) {
    // This is the E1280 reader, the one the fixture's default options try; the click must report
    // one message and leave help shown.
    app.sim().unstartable.insert(
        app.sim().drive().programPath(editionInfo(Edition::E1280).readerFile));
    openHelp();
    app.click("frmHelp", "Label4");
    EXPECT_EQ(app.sim().messages.size(), 1);
    EXPECT_FALSE(app.sim().ended());
    EXPECT_EQ(app.shownScreens(), QStringList{"frmHelp"});
}

TEST_F(HelpFixture, QuitAfterAVisitEndsTheProgram) {
    openHelp();
    // 'x' only leaves help; the main menu's 'q' must still end the program afterwards.
    app.key("frmHelp", 'x');
    app.key("frmMain", 'q');
    EXPECT_TRUE(app.sim().ended());
}

}  // namespace
}  // namespace bs::test
