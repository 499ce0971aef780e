#include "RandomLettersFixture.h"
#include "letters/TypingTest.h"

namespace bs::test {
namespace {

const QString kU = "frmABCrsuctU";
const QString kL = "frmABCrsuctL";

QString ask(char letter) {
    return QString("playIfFree c:/twdemo/wv/%1.WAV started").arg(letter);
}

class TypingTestTest : public LetterScreens {
  protected:
    // Random Letters' ']' (upper case, or lower case after '+'), its prompt and 3 s pause.
    void openTest(bool lower = false) {
        openRandomLetters();
        if (lower) {
            app.key("frmABCrsuc", '+');
            app.run(1);
        }
        app.key(lower ? "frmABCrslc" : "frmABCrsuc", ']');
        app.run(1);
    }
    // Esc to the ABC 123 menu and back into the test through Random Letters.
    void revisit() {
        app.key(kU, 27);
        app.key("frmABC", 'r');
        app.key("frmABCrsuc", ']');
        app.run(1);
    }
    TypingTest& test(const QString& name = kU) { return *app.app().get<TypingTest>(name); }
    // Types the target of the current step (in lower case) and waits out praise and pause.
    void answer(const QString& screen = kU) {
        const TypingTest& t = test(screen);
        app.key(screen, 'a' + t.targetLetter() - 1);
        app.run(4.5);
    }
};

TEST_F(TypingTestTest, WalksTheFixedOrderWithThePraiseVoicesInTurn) {
    const size_t m = mark();
    openTest();
    EXPECT_EQ(caption(kU, "Label2"), "");
    // 27 right answers: the whole order, then H again; the 20th praise is "verygoo" again.
    QStringList expected{"playNow c:\\twdemo\\wv\\typein.wav started", ask('H')};
    // Written out here, not taken from the screen: Z twice, Y never.
    const std::string order = "HADNXEOCZPGIQWJULRKVSZMTBF";
    const char* const praises[] = {"verygoo",  "weldon",   "wonderfl", "yourbest", "exelwork",
                                   "fantasti", "goodwork", "goodkitu", "coolcat",  "cooldude",
                                   "greatspe", "iloveit",  "nicework", "thatsit",  "greatwor",
                                   "iloveu",   "thatswri", "nicetry",  "thattwa"};
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE(i);
        const char target = order[size_t(i % 26)];
        const char next = order[size_t((i + 1) % 26)];
        EXPECT_EQ(test().typingStep(), i % 26 + 1);
        app.key(kU, target + ('a' - 'A'));
        EXPECT_EQ(caption(kU, "Label2"), QString(target));
        app.run(4.5);
        expected << (target == 'Z' ? "playIfFree c:/twdemo/wv/FZ.WAV started" : ask(target));
        expected << QString("playWhenFree c:\\twdemo\\wv\\%1.wav started").arg(praises[i % 19]);
        expected << (next == 'Z' ? "playIfFree c:/twdemo/wv/FZ.WAV started" : ask(next));
    }
    EXPECT_EQ(linesSince(m), expected);
    EXPECT_EQ(test().praiseIndex(), 8);
    EXPECT_EQ(caption(kU, "Label2"), "");  // the new target is heard, not shown
}

TEST_F(TypingTestTest, PraiseStartsWhenTheLetterEndsAndTheNextTarget3sLater) {
    openTest();
    const double t = app.now();
    const size_t m = mark();
    app.key(kU, 'h');
    app.run(4);
    const auto heard = heardSince(m);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[1].time - t, 0.5, 0.01);  // "verygoo" after the 0.5 s letter
    EXPECT_NEAR(heard[2].time - t, 3.5, 0.01);  // A, 3 s after the praise started
}

TEST_F(TypingTestTest, TheLowerCaseScreenShowsTypedLettersInLowerCaseAndHelpInUpper) {
    openTest(true);
    EXPECT_EQ(app.shownScreens(), QStringList{kL});
    app.key(kL, 'H');
    EXPECT_EQ(caption(kL, "Label2"), "h");
    app.run(4);
    const size_t m = mark();
    app.key(kL, '*');
    EXPECT_TRUE(shown(kL, "Help"));
    EXPECT_EQ(caption(kL, "Help"), "Type in letter ");
    EXPECT_EQ(caption(kL, "Label2"), "A");
    EXPECT_EQ(linesSince(m), (QStringList{"playNow c:\\twdemo\\wv\\typein.wav started",
                                          "playIfFree c:/twdemo/wv/A.wav started"}));
    EXPECT_NEAR(heardSince(m)[1].time - heardSince(m)[0].time, 3, 0.01);
}

TEST_F(TypingTestTest, ZIsAskedAndReplayedByTheUsUkSetting) {
    setAccent(app, 'E');
    openTest();
    for (int i = 0; i < 7; ++i) answer();
    size_t m = mark();
    answer();  // step 8, C; the step after it is Z
    EXPECT_EQ(test().typingStep(), 9);
    EXPECT_EQ(linesSince(m).back(), "playIfFree c:/twdemo/wv/FZe.WAV started");
    m = mark();
    app.key(kU, '-');
    app.run(1);
    app.click(kU, "LblAgain");
    app.run(1);
    app.key(kU, 'z');
    EXPECT_EQ(caption(kU, "Label2"), "Z");
    EXPECT_EQ(linesSince(m), (QStringList{"playIfFree c:/twdemo/wv/FZe.wav started",
                                          "playIfFree c:/twdemo/wv/Ze.wav started",
                                          "playIfFree c:/twdemo/wv/FZe.WAV started"}));
}

TEST_F(TypingTestTest, WithoutASettingAZTargetIsNeverHeardNorAnswered) {
    openTest();
    for (int i = 0; i < 7; ++i) answer();
    setAccent(app, ' ');
    size_t m = mark();
    answer();  // C is answered; Z is not asked for
    EXPECT_EQ(linesSince(m),
              (QStringList{ask('C'), "playWhenFree " + praiseSound(8) + " started"}));
    EXPECT_EQ(caption(kU, "Label2"), "C");
    m = mark();
    app.key(kU, 'z');
    app.key(kU, '-');
    app.click(kU, "LblAgain");
    EXPECT_EQ(linesSince(m), (QStringList{"playBlockingIfFree " + wrongKeySound(1) + " played",
                                          "playBlockingIfFree " + wrongKeySound(2) + " played"}));
    app.key(kU, 27);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmABC"});
}

TEST_F(TypingTestTest, EveryVisitAsksTheStepAfterTheLastOneAsked) {
    openTest();
    for (int i = 0; i < 4; ++i) answer();  // H A D N; X is asked
    ASSERT_EQ(test().targetLetter(), 'X' - 'A' + 1);
    size_t m = mark();
    revisit();
    EXPECT_EQ(linesSince(m).back(), ask('E'));  // X is skipped
    while (test().typingStep() < 26) answer();
    m = mark();
    revisit();
    EXPECT_EQ(linesSince(m).back(), ask('H'));
    EXPECT_EQ(test().typingStep(), 1);
}

TEST_F(TypingTestTest, FriendsOffSilencesThePraiseButItsOrderMovesOn) {
    struct Row {
        bool byClick;
    };
    for (const Row r : {Row{false}, Row{true}}) {
        SCOPED_TRACE(r.byClick);
        SimApp fresh;
        startAtRandomLetters(fresh);
        fresh.key("frmABCrsuc", ']');
        fresh.run(1);
        fresh.key(kU, '1');  // one wrong key before
        fresh.run(1);
        size_t m = fresh.sounds().size();
        const double t = fresh.now();
        if (r.byClick)
            fresh.click(kU, "Kidoff");
        else
            fresh.key(kU, '!');
        auto snd = fresh.sounds();
        ASSERT_EQ(snd.size(), m + 3);
        EXPECT_EQ(snd[m].fields.mid(1),
                  (QStringList{"playWhenFree", "c:\\twdemo\\wv\\friendsoff.wav", "started"}));
        EXPECT_EQ(snd[m + 1].fields.mid(1),
                  (QStringList{"playNow", "c:\\twdemo\\wv\\typein.wav", "started"}));
        EXPECT_EQ(snd[m + 2].fields.mid(1),
                  (QStringList{"playIfFree", "c:/twdemo/wv/H.wav", "started"}));
        EXPECT_NEAR(snd[m + 1].time - t, 3, 0.01);
        EXPECT_NEAR(snd[m + 2].time - t, 6, 0.01);
        EXPECT_EQ(fresh.screen(kU).caption("Label2"), "H");

        TypingTest& tt = *fresh.app().get<TypingTest>(kU);
        EXPECT_EQ(tt.friendsOff(), 1);
        EXPECT_EQ(tt.wrongKeyCount(), 1);
        fresh.run(1);
        m = fresh.sounds().size();
        const double right = fresh.now();
        fresh.key(kU, 'h');
        fresh.run(4);
        snd = fresh.sounds();
        ASSERT_EQ(snd.size(), m + 2);  // the letter, then the next target: no praise
        EXPECT_EQ(snd[m + 1][2], "c:/twdemo/wv/A.WAV");
        EXPECT_NEAR(snd[m + 1].time - right, 3, 0.01);
        EXPECT_EQ(tt.praiseIndex(), 1);

        // On again: the next praise is the second voice.
        if (r.byClick)
            fresh.click(kU, "kidon");
        else
            fresh.key(kU, '^');
        EXPECT_EQ(tt.friendsOff(), 0);
        EXPECT_EQ(tt.wrongKeyCount(), 1);
        fresh.run(1);
        fresh.key(kU, 'a');
        fresh.run(4);
        EXPECT_EQ(tt.praiseIndex(), 2);
        const auto praises = fresh.sounds();
        EXPECT_EQ(praises[praises.size() - 2][2], praiseSound(2));
    }
}

TEST_F(TypingTestTest, OnlyWrongKeysCountAndTheirVoicesRunInTurn) {
    openTest();
    const size_t m = mark();
    QStringList expected;
    // '/' and ']' are wrong keys here; a right answer in between does not count.
    const int keys[] = {'/', ']', 13, ' ', '1', '2', 'q', 'b', '3', '4', '5', '6', '7', '8'};
    for (int i = 0; i < 14; ++i) {
        if (i == 5) {
            answer();
            expected << ask('H') << "playWhenFree " + praiseSound(1) + " started" << ask('A');
        }
        app.key(kU, keys[i]);
        expected << "playBlockingIfFree " + wrongKeySound(i % 13 + 1) + " played";
    }
    EXPECT_EQ(linesSince(m), expected);  // the 13th is "keeptryn", the 14th "Ouch"
    EXPECT_EQ(test().wrongKeyCount(), 1);
}

TEST_F(TypingTestTest, KeysDuringTheWaitsAreHandledAfterwardsInOrder) {
    openTest();
    const double t = app.now();
    const size_t m = mark();
    app.key(kU, 'h');
    app.keyAt(t + 1, kU, '!');  // during the praise pause
    app.keyAt(t + 2, kU, '*');
    app.run(20);
    const auto heard = heardSince(m);
    QStringList got;
    for (const Heard& h : heard) got << QString("%1 %2").arg(h.time - t, 0, 'f', 2).arg(h.path);
    // The praise pause ends at 3.5 with A asked; then '!' (its confirmation waits for A to
    // end), then '*', both against the target A.
    EXPECT_EQ(got, (QStringList{"0.00 c:/twdemo/wv/H.WAV", "0.50 " + praiseSound(1),
                                "3.50 c:/twdemo/wv/A.WAV", "4.00 c:\\twdemo\\wv\\friendsoff.wav",
                                "7.00 c:\\twdemo\\wv\\typein.wav", "10.00 c:/twdemo/wv/A.wav",
                                "10.00 c:\\twdemo\\wv\\typein.wav", "13.00 c:/twdemo/wv/A.wav"}));
}

TEST_F(TypingTestTest, SwitchingCaseMovesToTheOtherScreensOwnNextStep) {
    openTest();
    answer();
    answer();  // U asks D (step 3)
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick);
        const QString from = byClick ? kL : kU;
        const QString to = byClick ? kU : kL;
        const size_t m = mark();
        const double t = app.now();
        if (byClick)
            app.click(from, "Label3");
        else
            app.key(from, '+');
        const auto heard = heardSince(m);
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].mode + ' ' + heard[0].path, byClick
                                                           ? "playNow c:\\twdemo\\wv\\upperon.wav"
                                                           : "playNow c:\\twdemo\\wv\\loweron.wav");
        EXPECT_NEAR(heard[1].time - t, 3, 0.01);
        EXPECT_EQ(app.shownScreens(), QStringList{to});
        // The lower-case screen starts at its own step 1; back on upper case D was
        // skipped for N.
        EXPECT_EQ(heard[1].path, byClick ? "c:/twdemo/wv/N.WAV" : "c:/twdemo/wv/H.WAV");
        app.run(1);
    }
}

TEST_F(TypingTestTest, ARefusedTargetStaysSilentAndARefusedRightKeyIsWrong) {
    SimApp slow;
    VoiceLengths v;
    v.praise = 4;  // longer than the pause after it
    startAtRandomLetters(slow, v);
    slow.key("frmABCrsuc", ']');
    // H is asked as the test opens; typing it while it still plays is a wrong key (whose
    // voice is refused as well).
    size_t m = slow.sounds().size();
    slow.key(kU, 'h');
    auto snd = slow.sounds();
    ASSERT_EQ(snd.size(), m + 2);
    EXPECT_EQ(snd[m].fields.mid(1), (QStringList{"playIfFree", "c:/twdemo/wv/H.WAV", "refused"}));
    EXPECT_EQ(snd[m + 1][1], "playBlockingIfFree");
    EXPECT_EQ(slow.app().get<TypingTest>(kU)->wrongKeyCount(), 1);

    slow.run(1);
    slow.key(kU, 'h');
    slow.run(4);
    m = slow.sounds().size();
    snd = slow.sounds();
    EXPECT_EQ(snd.back().fields.mid(1),
              (QStringList{"playIfFree", "c:/twdemo/wv/A.WAV", "refused"}));
    EXPECT_EQ(slow.screen(kU).caption("Label2"), "H");  // the letter just typed stays
    slow.run(1);
    slow.key(kU, '-');
    EXPECT_EQ(slow.sounds().back().fields.mid(1),
              (QStringList{"playIfFree", "c:/twdemo/wv/A.wav", "started"}));
}

TEST_F(TypingTestTest, EscAndTheExitButtonCutTheSoundAndReturnToTheMenu) {
    openTest();
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick);
        app.key(kU, '*');
        app.run(0.2);  // the target letter still plays
        const size_t m = mark();
        if (byClick)
            app.click(kU, "Label1");
        else
            app.key(kU, 27);
        EXPECT_EQ(linesSince(m), QStringList{"cutSound c:/twdemo/wv/blank.wav played"});
        EXPECT_EQ(app.shownScreens(), QStringList{"frmABC"});
        app.key("frmABC", 'r');
        app.key("frmABCrsuc", ']');
        app.run(1);
    }
}

// No error fallback: an unreadable "wd.ddt" must not end the program as the test opens.
TEST_F(TypingTestTest, AnUnreadableWordFileCountsAsNoSetting) {
    makeWordFileUnreadable(app);
    const size_t m = mark();
    openTest();
    EXPECT_EQ(linesSince(m).back(), ask('H'));
    app.key(kU, 'h');
    EXPECT_EQ(caption(kU, "Label2"), "H");
    EXPECT_FALSE(app.sim().ended());
    EXPECT_TRUE(app.sim().messages.isEmpty());
}

}  // namespace
}  // namespace bs::test
