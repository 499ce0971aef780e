#include "RandomLettersFixture.h"
#include "letters/RandomLettersShow.h"

namespace bs::test {
namespace {

const QString kShow = "frmABCrsucA";
const QString kBack = "frmABCrsuc";

class LetterShowTest : public LetterScreens {
  protected:
    // Opens the upper-case show from Random Letters; returns the time it was shown.
    double openShow() {
        openRandomLetters();
        app.key(kBack, '/');
        return app.now();
    }
    bool indicatorShown(const QString& screen, const QString& choice) {
        return shown(screen, choice + "on") && !shown(screen, choice);
    }
    bool noIndicator(const QString& screen) {
        for (const char* c : {"speednormal", "speedslow1", "speedslow2", "speedslow3"})
            if (!shown(screen, c) || shown(screen, QString(c) + "on")) return false;
        return true;
    }
};

TEST_F(LetterShowTest, AtNormalALetterEveryTwoSecondsThenBack) {
    const size_t m = mark();
    const double t0 = openShow();
    app.run(1.5);
    EXPECT_EQ(caption(kShow, "Label2"), "A");
    app.run(1);  // the even tick leaves the letter in the box
    EXPECT_EQ(caption(kShow, "Label2"), "A");
    app.run(47);  // t0 + 49.5
    EXPECT_EQ(caption(kShow, "Label2"), "Y");
    app.run(2);
    EXPECT_EQ(caption(kShow, "Label2"), "Z");
    app.run(10);

    const auto heard = heardSince(m);
    ASSERT_EQ(heard.size(), 26u);
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[size_t(i)].mode, "playNow");
        EXPECT_EQ(heard[size_t(i)].path, QString("c:/twdemo/wv/%1.wav").arg(QChar('A' + i)));
        EXPECT_NEAR(heard[size_t(i)].time - t0, 1 + 2 * i, 1e-6);
    }
    EXPECT_EQ(heard[25].path, "c:/twdemo/wv/FZ.wav");
    EXPECT_NEAR(heard[25].time - t0, 51, 1e-6);

    // The end tick returns without cutting the sound, to an empty box.
    const auto loads = app.trace().named("load");
    EXPECT_EQ(loads.back()[1], kBack);
    EXPECT_NEAR(loads.back().time - t0, 53, 1e-6);
    EXPECT_EQ(app.shownScreens(), QStringList{kBack});
    EXPECT_EQ(caption(kBack, "Label2"), "");
    EXPECT_FALSE(app.screen(kShow).isLoaded());
}

TEST_F(LetterShowTest, ThePauseOfEachSpeedSetsThePace) {
    struct Row {
        const char* choice;
        double startTime;  // of the virtual clock
        double aAt, bAt;   // seconds after the show opened
    };
    // A pause shorter than the interval keeps a tick a second; a longer one sets the pace
    // (ticks do not pile up). 86399 s is one second before midnight on a clock of the day.
    const Row rows[] = {{"speednormal", 1000, 1, 3},
                        {"speedslow1", 1000, 1.5, 3.5},
                        {"speedslow2", 1000, 2, 4},
                        {"speedslow3", 1000, 3, 7},
                        {"speedslow3", 86399, 3, 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.choice) + " " + std::to_string(r.startTime));
        SimOptions o;
        o.startTime = r.startTime;
        SimApp fresh(o);
        startAtRandomLetters(fresh);
        fresh.key(kBack, '/');
        const double t0 = fresh.now();
        fresh.click(kShow, r.choice);
        const size_t m = fresh.sounds().size();
        fresh.run(8);
        const auto snd = fresh.sounds();
        ASSERT_GE(snd.size(), m + 2);
        EXPECT_EQ(snd[m][2], "c:/twdemo/wv/A.wav");
        EXPECT_NEAR(snd[m].time - t0, r.aAt, 1e-6);
        EXPECT_EQ(snd[m + 1][2], "c:/twdemo/wv/B.wav");
        EXPECT_NEAR(snd[m + 1].time - t0, r.bAt, 1e-6);
    }
}

TEST_F(LetterShowTest, EachScreenLightsItsOwnSpeedAgainAtItsFirstTick) {
    openShow();
    app.click(kShow, "speedslow2");
    EXPECT_TRUE(indicatorShown(kShow, "speedslow2"));
    app.key(kShow, 27);
    app.key(kBack, '/');
    EXPECT_TRUE(noIndicator(kShow));
    // A pause as long as the interval makes each tick run into the next, so look in the
    // middle of the first tick's pause and once its letter is out.
    bool litInPause = false, litAfter = false;
    QString letterInPause, letterAfter;
    app.sim().at(app.now() + 1.5, [&] {
        litInPause = indicatorShown(kShow, "speedslow2");
        letterInPause = caption(kShow, "Label2");
    });
    app.sim().at(app.now() + 2.5, [&] {
        litAfter = indicatorShown(kShow, "speedslow2");
        letterAfter = caption(kShow, "Label2");
    });
    app.run(3);
    EXPECT_TRUE(litInPause);
    EXPECT_EQ(letterInPause, "");
    EXPECT_TRUE(litAfter);
    EXPECT_EQ(letterAfter, "A");  // a fresh showing starts again at A
    EXPECT_EQ(app.app().get<LetterShow>(kShow)->speedMode(), 2);
    app.run(200);  // the show runs on to its end
    EXPECT_EQ(app.shownScreens(), QStringList{kBack});

    // The lower-case show keeps its own speed: Normal.
    app.key(kBack, '+');
    app.run(1);
    app.key("frmABCrslc", '/');
    app.run(1.01);
    EXPECT_TRUE(indicatorShown("frmABCrslcA", "speednormal"));
    EXPECT_EQ(caption("frmABCrslcA", "Label2"), "a");
}

TEST_F(LetterShowTest, WithoutASettingYStaysAndNoZIsSaid) {
    setAccent(app, ' ');
    const double t0 = openShow();
    const size_t m = mark();
    app.run(52);
    EXPECT_EQ(caption(kShow, "Label2"), "Y");
    EXPECT_EQ(heardSince(m).size(), 25u);  // A to Y only
    app.run(1.5);
    EXPECT_EQ(app.shownScreens(), QStringList{kBack});
    EXPECT_NEAR(app.trace().named("load").back().time - t0, 53, 1e-6);
}

TEST_F(LetterShowTest, OnlyEscLeavesAndItCutsTheLetterShort) {
    const double t0 = openShow();
    size_t m = mark();
    for (int ch : {int('a'), int('/'), int('+'), int('-'), int('*'), int(']'), 13})
        app.keyAt(t0 + 0.5, kShow, ch);
    app.run(0.9);
    EXPECT_TRUE(heardSince(m).empty());
    EXPECT_EQ(app.shownScreens(), QStringList{kShow});

    app.run(0.3);  // A is being said
    ASSERT_TRUE(app.app().sound().busy());
    m = mark();
    app.key(kShow, 27);
    EXPECT_EQ(linesSince(m), QStringList{"cutSound c:/twdemo/wv/blank.wav played"});
    EXPECT_FALSE(app.app().sound().busy());
    EXPECT_EQ(app.shownScreens(), QStringList{kBack});
    EXPECT_EQ(caption(kBack, "Label2"), "");

    // The exit button does the same.
    app.key(kBack, '/');
    m = mark();
    app.click(kShow, "Label1");
    EXPECT_EQ(linesSince(m), QStringList{"cutSound c:/twdemo/wv/blank.wav played"});
    EXPECT_EQ(app.shownScreens(), QStringList{kBack});
}

TEST_F(LetterShowTest, EscDuringAPauseLetsThatTicksLetterComeFirst) {
    const double t0 = openShow();
    app.click(kShow, "speedslow3");
    app.keyAt(t0 + 1.5, kShow, 27);  // in the middle of the first tick's 2 s pause
    const size_t m = mark();
    app.run(4);
    EXPECT_EQ(linesSince(m), (QStringList{"playNow c:/twdemo/wv/A.wav started",
                                          "cutSound c:/twdemo/wv/blank.wav played"}));
    EXPECT_NEAR(heardSince(m)[0].time - t0, 3, 1e-6);
    EXPECT_EQ(app.shownScreens(), QStringList{kBack});
}

TEST_F(LetterShowTest, AnUnreadableWordFileEndsTheShowAtItsFirstTick) {
    makeWordFileUnreadable(app);
    const double t0 = openShow();
    const size_t m = mark();
    app.run(1.5);
    EXPECT_EQ(app.shownScreens(), QStringList{kBack});
    EXPECT_NEAR(app.trace().named("load").back().time - t0, 1, 1e-6);
    EXPECT_TRUE(heardSince(m).empty());  // no letter, and no cutSound on this way back
    EXPECT_FALSE(app.sim().ended());
}

TEST_F(LetterShowTest, TheLowerCaseShowReturnsToLowerCase) {
    setAccent(app, 'E');
    openRandomLetters();
    app.key(kBack, '+');
    app.run(1);
    app.key("frmABCrslc", '/');
    const size_t m = mark();
    app.run(51.5);
    EXPECT_EQ(caption("frmABCrslcA", "Label2"), "z");
    EXPECT_EQ(heardSince(m).back().path, "c:/twdemo/wv/FZe.wav");
    app.run(2);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmABCrslc"});
}

}  // namespace
}  // namespace bs::test
