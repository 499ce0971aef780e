// The database pickers: word counts and status texts per edition, the keys and clicks that
// choose, "datab.ddt" written before the activity loads, the Create picker's refusal of a
// full database, and leaving.
#include <gtest/gtest.h>

#include "WordsFixture.h"
#include "layouts/WordDesigns.h"
#include "words/DatabasePicker.h"

namespace bs::test {
namespace {

using namespace pickerCtl;

// ---- status texts --------------------------------------------------------------------

struct StatusRow {
    const char* name;
    Edition edition;
    const char* picker;
    int words;
    const char* text;
};

void PrintTo(const StatusRow& r, std::ostream* os) {
    *os << r.name;
}

class StatusText : public ::testing::TestWithParam<StatusRow> {};

// Each database the picker offers gets the same list of r.words words, W0, W1 and so on, each from
// its own file. After start the picker is shown directly, and every status label it has must read
// the row's text.
TEST_P(StatusText, CountsTheWordsBeforeTheFirstFreeSlot) {
    const StatusRow& r = GetParam();
    SimOptions o;
    o.edition = r.edition;
    SimApp app(o);
    // The same count in each database the picker offers, from its own file.
    const QStringList words = [&] {
        QStringList w;
        for (int i = 0; i < r.words; ++i) w << QString("W%1").arg(i);
        return w;
    }();
    for (const QString& f : {wordfile::kDatabase1, wordfile::kDatabase2, wordfile::kMyDatabase})
        app.writeFile(f, wordFile(words));
    app.start();
    Screen& picker = app.screen(r.picker);
    picker.show();
    const bool offersMy = QString(r.picker) != "frmSpell1DatBase";
    EXPECT_EQ(picker.caption(kStatus1), r.text);
    EXPECT_EQ(picker.caption(kStatus2), r.text);
    if (offersMy) {
        EXPECT_EQ(picker.caption(kStatusM), r.text);
    }
    EXPECT_EQ(picker.hasLabel(kStatusM), offersMy);
}

// The rows put the room left at 998 minus the count: 12 words leave 986 and 997 leave 1. At 998
// words, and also at 999 where no free slot is left, the text reads FULL instead. The 800x600
// edition's texts differ in spacing and final period from picker to picker, so each of its pickers
// has its own rows.
INSTANTIATE_TEST_SUITE_P(
    Pickers, StatusText,
    ::testing::Values(StatusRow{"Empty", Edition::E1280, "frmWordsDatbase", 0,
                                "  has 0 words.  Can add 998 more."},
                      StatusRow{"Twelve", Edition::E1280, "frmSpellDatBase", 12,
                                "  has 12 words.  Can add 986 more."},
                      StatusRow{"OneMore", Edition::E1280, "frmSpell1DatBase", 997,
                                "  has 997 words.  Can add 1 more."},
                      StatusRow{"Full", Edition::E1280, "frmWordsDatbase", 998,
                                "  has 998 words and is FULL."},
                      StatusRow{"NoFreeSlot", Edition::E1280, "frmSpell1DatBase", 999,
                                "  has 999 words and is FULL."},
                      StatusRow{"MidAsBig", Edition::E1024, "frmWordsDatbase", 12,
                                "  has 12 words.  Can add 986 more."},
                      StatusRow{"SmallWords", Edition::E800, "frmWordsDatbase", 12,
                                "  has 12 words. Can add 986 more"},
                      StatusRow{"SmallSpell", Edition::E800, "frmSpellDatBase", 997,
                                "  has 997 words. Can add 1 more"},
                      StatusRow{"SmallSpellFull", Edition::E800, "frmSpellDatBase", 998,
                                "  has 998 words and is FULL."},
                      StatusRow{"SmallCreate", Edition::E800, "frmSpell1DatBase", 12,
                                "  has 12 words.  Can add 986 more"},
                      StatusRow{"SmallCreateFull", Edition::E800, "frmSpell1DatBase", 999,
                                "  has 999 words and is FULL"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counting stops at the first empty slot. CAT, DOG, an empty slot and LOST therefore count as 2 in
// database 2, and LOST is never reached.
TEST_F(WordsFixture, AWordAfterTheFirstFreeSlotIsNotCounted) {
    app.writeFile(wordfile::kDatabase2, wordFile({"CAT", "DOG", kEmptySlot, "LOST"}));
    // A short file counts what it has.
    app.writeFile(wordfile::kMyDatabase, wordFile({"A", "B", "C"}).left(2 * kRecordBytes + 5));
    app.key("frmMain", 'W');
    EXPECT_EQ(caption("frmWordsDatbase", kStatus1), "  has 1 words.  Can add 997 more.");
    EXPECT_EQ(caption("frmWordsDatbase", kStatus2), "  has 2 words.  Can add 996 more.");
    EXPECT_EQ(caption("frmWordsDatbase", kStatusM), "  has 2 words.  Can add 996 more.");
}

// ---- choosing ------------------------------------------------------------------------

// Stands in for an activity: reads "datab.ddt" in its load step, as the activities do.
class ProbeActivity final : public Screen {
  public:
    // The design is built in place with the given screen name and one timer, Timer1. This lets the
    // tests check whether the picker's opening code starts that timer.
    ProbeActivity(App& app, const QString& name)
        : Screen(app, [&] {
              ScreenDesign d;
              d.name = name;
              d.timers = {{"Timer1", {100}, false}};
              return d;
          }()) {}
    // This holds the word in record 1 of the choice file as onLoad saw it. Comparing it with the
    // chosen value shows whether the picker wrote the file before loading the activity.
    QString readAtLoad;
    // This starts true, so an onLoad that never ran fails the EXPECT_FALSE check, just as a timer
    // already running at load would.
    bool timerAtLoad = true;

  protected:
    void onLoad() override {
        readAtLoad = app_.words().read(wordfile::kSelected, 1).word();
        timerAtLoad = timer("Timer1").enabled();
    }
};

// value is the text the choice file must hold afterwards. Database 1 gives "1", database 2 gives
// "2", and My Database, by key M, m or lblSpellM, gives "5".
struct ChoiceRow {
    const char* picker;
    const char* target;
    int key;          // 0: chosen by a click
    const char* hot;  // the hot area clicked
    const char* value;
};

// Each row runs in a fresh app, so no choice carries over. The choice file starts as "9", which
// makes any write visible. Database 2 gets one word, CLOWN.
TEST(PickerChoice, WritesTheChoiceBeforeTheActivityLoadsAndOpensIt) {
    const ChoiceRow rows[] = {
        {"frmWordsDatbase", "frmWords", '1', nullptr, "1"},
        {"frmWordsDatbase", "frmWords", 0, "lblSpell2", "2"},
        {"frmWordsDatbase", "frmWords", 'm', nullptr, "5"},
        {"frmSpellDatBase", "frmSpell", 0, "lblSpell1", "1"},
        {"frmSpellDatBase", "frmSpell", '2', nullptr, "2"},
        {"frmSpellDatBase", "frmSpell", 0, "lblSpellM", "5"},
        {"frmSpellDatBase", "frmSpell", 'M', nullptr, "5"},
        {"frmSpell1DatBase", "frmnamespell", '1', nullptr, "1"},
        {"frmSpell1DatBase", "frmnamespell", 0, "lblSpell2", "2"},
    };
    for (const ChoiceRow& r : rows) {
        SCOPED_TRACE(std::string(r.picker) + " " + r.value);
        SimApp app;
        app.writeFile(wordfile::kDatabase2, wordFile({"CLOWN"}));
        app.writeFile(wordfile::kSelected, wordFile({"9"}).left(kRecordBytes));
        ProbeActivity* probe = nullptr;
        // frmWords is the real flash-words menu. Every other target is replaced by a
        // ProbeActivity, which must be added before start so that it replaces the screen of that
        // name.
        if (QString(r.target) != "frmWords") probe = &app.app().add<ProbeActivity>(r.target);
        app.start();
        // The main menu is hidden so that afterwards shownScreens lists only what the choice
        // opened.
        app.screen("frmMain").hide();
        app.screen(r.picker).show();
        if (r.key)
            app.key(r.picker, r.key);
        else
            app.click(r.picker, r.hot);
        // Only the first kWordWidth bytes are compared, against the value padded with spaces to
        // that width.
        EXPECT_EQ(app.readFile(wordfile::kSelected).left(kWordWidth),
                  QByteArray(r.value).leftJustified(kWordWidth, ' '));
        EXPECT_EQ(app.shownScreens(), QStringList{r.target});
        // The picker must be unloaded, not just hidden, once it has opened its target.
        EXPECT_FALSE(app.screen(r.picker).isLoaded());
        EXPECT_EQ(app.app().endOnUnload, -1);
        if (probe) {
            EXPECT_EQ(probe->readAtLoad, QString(r.value).leftJustified(kWordWidth, ' '));
            // Only the spelling screen has its timer started, right after it is shown.
            EXPECT_FALSE(probe->timerAtLoad);
            // The timer is off during load in every case. After the picker has shown the target,
            // it runs only for frmSpell.
            EXPECT_EQ(probe->timer("Timer1").enabled(), QString(r.target) == "frmSpell");
        }
    }
}

TEST_F(WordsFixture, TheCreatePickerOpensTheWizardOnTheChosenDatabase) {
    // Database 2 is chosen first, then database 1, so the second pass must overwrite the first
    // choice. Esc from the wizard returns to the main menu, which the next pass's C key needs.
    for (const auto& [key, value] : {std::pair{int('2'), "2"}, std::pair{int('1'), "1"}}) {
        app.key("frmMain", 'C');
        app.key("frmSpell1DatBase", key);
        EXPECT_EQ(selected(), QByteArray(value).leftJustified(kWordWidth, ' '));
        EXPECT_EQ(app.shownScreens(), QStringList{"frmnamespell"});
        EXPECT_TRUE(
            screen("frmnamespell").caption("Label3w").startsWith(QString(" DATABASE ") + value));
        EXPECT_TRUE(app.sim().messages.isEmpty());
        app.key("frmnamespell", 27);
        EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
    }
}

// Database 1 has 998 words and database 2 has 999, both FULL by the status rule. The choice file
// starts as "5", and its whole content is kept so that any write shows.
TEST_F(WordsFixture, TheCreatePickerRefusesAClickOnAFullDatabaseButNotItsKey) {
    app.writeFile(wordfile::kDatabase1, wordFile(numberedWords(998)));
    app.writeFile(wordfile::kDatabase2, wordFile(numberedWords(999)));
    app.writeFile(wordfile::kSelected, wordFile({"5"}).left(kRecordBytes));
    const QByteArray before = app.readFile(wordfile::kSelected);
    app.writeWav(picker::kTwang, 0.5);
    app.key("frmMain", 'C');
    const QString picker = "frmSpell1DatBase";
    for (const auto& [hot, status] :
         {std::pair{kDatabase1, kStatus1}, std::pair{kDatabase2, kStatus2}}) {
        SCOPED_TRACE(hot.toStdString());
        const size_t m = app.soundMark();
        app.click(picker, hot);
        // A refused click replaces the status label's text with this notice. It also plays the
        // twang through playIfFree and leaves both the choice and the picker unchanged.
        EXPECT_EQ(caption(picker, status), "  IS FULL - NO ROOM. ");
        EXPECT_EQ(app.soundLinesSince(m),
                  QStringList{"playIfFree c:\\twdemo\\wv\\TWANG6.wav started"});
        EXPECT_EQ(app.readFile(wordfile::kSelected), before);
        EXPECT_EQ(app.shownScreens(), QStringList{picker});
        // One second passes, so the 0.5 s twang has ended and the next database's click can start
        // it again.
        app.run(1);
    }
    // A second click while the twang still sounds: the notice again, the twang refused.
    app.click(picker, kDatabase1);
    // The mark is taken after the first of the two clicks, whose twang started. The second click
    // then finds the sound busy.
    const size_t m = app.soundMark();
    app.click(picker, kDatabase1);
    EXPECT_EQ(app.soundLinesSince(m), QStringList{"playIfFree c:\\twdemo\\wv\\TWANG6.wav refused"});
    // M is no key of this picker; the key 1 chooses the full database all the same.
    app.key(picker, 'M');
    app.key(picker, 'm');
    EXPECT_EQ(app.readFile(wordfile::kSelected), before);
    // Key 1 is not refused even though database 1 is full, and the choice file takes "1".
    app.key(picker, '1');
    EXPECT_EQ(selected(), QByteArray("1").leftJustified(kWordWidth, ' '));
}

// My Database holds 998 words, which counts as FULL. The Spell picker still takes the click,
// writes "5" and does not play the twang.
TEST_F(WordsFixture, ThePickersWithMyDatabaseDoNotRefuseAFullOne) {
    app.writeFile(wordfile::kMyDatabase, wordFile(numberedWords(998)));
    app.key("frmMain", 'S');
    app.click("frmSpellDatBase", kMyDatabase);
    EXPECT_EQ(selected(), QByteArray("5").leftJustified(kWordWidth, ' '));
    // Field 2 of a sound line is the path played. The check allows no sounds at all, or a last
    // sound that is not the twang.
    EXPECT_TRUE(app.sounds().empty() || app.sounds().back()[2] != picker::kTwang);
}

// Every picker is tried with E, e, Esc (27) and, for 0, a click on kQuit. Each pass returns to the
// main menu, unloads the picker and does not end the app.
TEST_F(WordsFixture, EEscAndExitLeaveEveryPickerForTheMainMenu) {
    for (const char* picker : {"frmWordsDatbase", "frmSpellDatBase", "frmSpell1DatBase"})
        for (int how : {int('E'), int('e'), 27, 0}) {
            SCOPED_TRACE(std::string(picker) + " " + std::to_string(how));
            screen("frmMain").hide();
            screen(picker).show();
            if (how)
                app.key(picker, how);
            else
                app.click(picker, kQuit);
            EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
            EXPECT_FALSE(screen(picker).isLoaded());
            EXPECT_FALSE(app.sim().ended());
        }
}

// Digits the picker has no database for, a letter, Enter and Space leave the picker shown and the
// choice file untouched.
TEST_F(WordsFixture, OtherKeysDoNothing) {
    const QByteArray before = app.readFile(wordfile::kSelected);
    app.key("frmMain", 'W');
    for (int ch : {int('3'), int('5'), int('a'), 13, int(' ')}) app.key("frmWordsDatbase", ch);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmWordsDatbase"});
    EXPECT_EQ(app.readFile(wordfile::kSelected), before);
}

TEST_F(WordsFixture, AChoiceThatCannotBeStoredIsToldAndThePickerStays) {
    // "datab.ddt" is a folder: it cannot be opened as a file.
    QDir().mkpath(app.host(wordfile::kSelected));
    app.key("frmMain", 'W');
    app.key("frmWordsDatbase", '1');
    // The failure yields exactly one message, which names the file. The picker stays and the app
    // keeps running.
    ASSERT_EQ(app.sim().messages.size(), 1);
    EXPECT_TRUE(app.sim().messages[0].contains("datab.ddt"));
    EXPECT_EQ(app.shownScreens(), QStringList{"frmWordsDatbase"});
    EXPECT_FALSE(app.sim().ended());
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

// Each edition's three pickers share one window size. Every picker fits the edition's screen
// width, and only the 800x600 Create picker lacks the minimise button flag.
TEST(PickerWindow, EveryPickerHasItsEditionsWindow) {
    // The 800x600 pickers take the edition's width, not one wider than the screen; the
    // smaller editions' pickers are a little lower than their other windows; the 800x600
    // Create picker has no minimise box.
    struct Row {
        Edition edition;
        QSize size;
    };
    const Row rows[] = {
        {Edition::E1280, {1274, 992}}, {Edition::E1024, {1018, 736}}, {Edition::E800, {794, 568}}};
    for (const Row& r : rows) {
        SimOptions o;
        o.edition = r.edition;
        SimApp app(o);
        app.start();
        for (const char* picker : {"frmWordsDatbase", "frmSpellDatBase", "frmSpell1DatBase"}) {
            SCOPED_TRACE(std::string(picker) + " in " + std::to_string(int(r.edition)));
            Screen& s = app.screen(picker);
            s.show();
            EXPECT_EQ(s.window()->size(), r.size);
            EXPECT_LE(s.window()->width(), editionInfo(r.edition).screen.width());
            const bool noMinimise =
                r.edition == Edition::E800 && QString(picker) == "frmSpell1DatBase";
            EXPECT_EQ(bool(s.window()->windowFlags() & Qt::WindowMinimizeButtonHint), !noMinimise);
            s.hide();
        }
    }
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

TEST(PickerChoice, TheFirstChoiceCreatesTheChoiceFileWhereTheFirstRunMadeNone) {
    SimOptions o;
    o.edition = Edition::E800;
    SimApp app(o);
    app.start();  // the first run of this edition writes no "datab.ddt"
    // ASSERT_FALSE stops the test here if the file exists. A file left by start would hide whether
    // the first choice creates it.
    ASSERT_FALSE(app.sim().drive().exists(wordfile::kSelected));
    app.key("frmMain", 'W');
    app.key("frmWordsDatbase", '2');
    // Choosing database 2 creates the file, and its first word-width bytes hold "2" padded with
    // spaces. The words screen then opens.
    EXPECT_EQ(app.readFile(wordfile::kSelected).left(kWordWidth), QByteArray("2           "));
    EXPECT_TRUE(app.screen("frmWords").isShown());
}

}  // namespace
}  // namespace bs::test
