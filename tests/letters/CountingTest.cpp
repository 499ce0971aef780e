// Counting from 1 to 30, driven in virtual time.

#include <gtest/gtest.h>

#include "layouts/NumberDesigns.h"
#include "letters/Counting.h"
#include "letters/NumbersGame.h"
#include "support/SimApp.h"

namespace bs::test {
namespace {

constexpr int kEsc = 27;
constexpr int kEnter = 13;

class Counting : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int n = 1; n <= 30; ++n) a.writeWav(numberVoice(n), 1.0);
        a.writeWav("c:/twdemo/wv/Helpnum2.wav", 2.0);
        a.writeWav("c:/twdemo/wv/blank.wav", 0.05);
        a.start();
        a.key("frmMain", 'a');
        a.key("frmABC", 'c');
    }
    FrmABCcount& count() { return *a.app().get<FrmABCcount>("frmABCcount"); }
    // The numbers of the tiles shown, in order.
    std::vector<int> shownTiles() {
        std::vector<int> out;
        for (int n = 1; n <= kCountingTiles; ++n)
            if (count().shown(countingTileName(n))) out.push_back(n);
        return out;
    }
    std::vector<int> upTo(int last) {
        std::vector<int> out;
        for (int n = 1; n <= last; ++n) out.push_back(n);
        return out;
    }
    // Number voices requested since the mark: (number, time since t0).
    std::vector<std::pair<int, double>> voicesSince(size_t mark, double t0) {
        std::vector<std::pair<int, double>> out;
        const auto s = a.sounds();
        for (size_t i = mark; i < s.size(); ++i)
            for (int n = 1; n <= 30; ++n)
                if (s[i][2] == numberVoice(n)) out.emplace_back(n, s[i].time - t0);
        return out;
    }

    SimApp a;
};

TEST_F(Counting, MenuOpensItByKeyAndHotAreaWithAnEmptyGrid) {
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCcount"});
    EXPECT_TRUE(shownTiles().empty());
    EXPECT_FALSE(count().shown("Help"));
    EXPECT_FALSE(count().timer("Timer1").enabled());
    a.click("frmABCcount", "Label1");
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABC"});
    a.click("frmABC", "Label7");
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCcount"});
}

TEST_F(Counting, CountsOneToThirtyThenHoldsAndClearsTheGrid) {
    const double t0 = a.now();
    const size_t mark = a.sounds().size();
    a.key("frmABCcount", kEnter);
    EXPECT_EQ(count().caption("Label3"), "1");
    a.run(1.5);
    EXPECT_EQ(shownTiles(), std::vector<int>{1});
    const Label& one = count().label("Lbl1");
    EXPECT_EQ(one.backColor(), vbColor(kDarkGreen));
    EXPECT_EQ(one.caption(), "1");
    EXPECT_EQ(one.geometry().topLeft(), QPoint(112, 280));  // top left of the grid
    EXPECT_EQ(count().caption("Label3"), "0");

    a.run(45 - 1.5);
    EXPECT_EQ(shownTiles(), upTo(30));
    EXPECT_EQ(count().label("Lbl30").geometry().topLeft(), QPoint(1048, 584));  // bottom right
    EXPECT_EQ(count().label("Lbl30").backColor(), vbColor(kDarkGreen));
    const auto voices = voicesSince(mark, t0);
    ASSERT_EQ(voices.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(voices[size_t(n - 1)].first, n);
        EXPECT_NEAR(voices[size_t(n - 1)].second, 1.5 * n, 1e-6) << n;
    }
    a.run(4.4);
    EXPECT_EQ(shownTiles(), upTo(30));  // held through ticks 31 and 32
    a.run(0.1);                         // 49.5 s: cleared, and the count stops
    EXPECT_TRUE(shownTiles().empty());
    EXPECT_FALSE(count().timer("Timer1").enabled());
    EXPECT_EQ(count().caption("Label5"), "0");
    a.run(10);
    EXPECT_TRUE(shownTiles().empty());
    EXPECT_EQ(voicesSince(mark, t0).size(), 30u);
}

TEST_F(Counting, TileColoursFollowTheLastDigit) {
    const std::vector<QColor> byDigit{{0x00, 0x80, 0x00}, {0x00, 0x80, 0x00}, {0xC0, 0x00, 0xC0},
                                      {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0x00}, {0xFF, 0xE0, 0xC0},
                                      {0xFF, 0xFF, 0x00}, {0xC0, 0x00, 0xC0}, {0x00, 0xFF, 0x00},
                                      {0xFF, 0xE0, 0xC0}};
    for (int n = 1; n <= kCountingTiles; ++n) {
        const Label& t = count().label(countingTileName(n));
        EXPECT_EQ(t.backColor(), byDigit[size_t(n % 10)]) << n;
        EXPECT_EQ(t.foreColor(), QColor(Qt::black)) << n;
    }
}

TEST_F(Counting, AgainInTheMiddleStartsFromOneAtTheNextTick) {
    a.key("frmABCcount", kEnter);
    a.run(17 * 1.5);
    EXPECT_EQ(shownTiles(), upTo(17));
    a.run(0.7);
    const double t1 = a.now();
    const size_t mark = a.sounds().size();
    a.key("frmABCcount", '-');
    EXPECT_EQ(shownTiles(), upTo(17));  // until the next tick
    a.run(0.8);                         // the tick of what would have been 18
    EXPECT_EQ(shownTiles(), std::vector<int>{1});
    a.run(1.5);
    EXPECT_EQ(shownTiles(), upTo(2));
    const auto v = voicesSince(mark, t1);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].first, 1);
    EXPECT_NEAR(v[0].second, 0.8, 1e-6);

    // The painted Start and Again buttons start a count just as well.
    for (const char* button : {"Label4", "Label2"}) {
        a.run(3);
        a.click("frmABCcount", button);
        a.run(1.5);
        EXPECT_EQ(shownTiles(), std::vector<int>{1}) << button;
    }
}

TEST_F(Counting, HelpOnlyWhileNoStartIsWaiting) {
    a.key("frmABCcount", '*');
    EXPECT_TRUE(count().shown("Help"));
    EXPECT_EQ(count().caption("Help"), "Press ENTER to start counting");
    EXPECT_EQ(a.sounds().back().fields.mid(1, 3).join(' '),
              "playIfFree c:/twdemo/wv/Helpnum2.wav started");
    a.run(30);
    EXPECT_TRUE(count().shown("Help"));  // stays until a tick

    a.key("frmABCcount", kEnter);
    const size_t mark = a.sounds().size();
    a.click("frmABCcount", "lblHelp");  // between the start and its first tick: hides
    EXPECT_FALSE(count().shown("Help"));
    a.key("frmABCcount", '*');  // and the key does nothing then
    EXPECT_FALSE(count().shown("Help"));
    EXPECT_EQ(a.sounds().size(), mark);

    a.run(1.5);
    a.click("frmABCcount", "lblHelp");  // during the count
    EXPECT_TRUE(count().shown("Help"));
    a.run(1.5);
    EXPECT_FALSE(count().shown("Help"));  // the next tick hides it
}

TEST_F(Counting, Slow3SpeedIsKeptAndLitAgainOnTheNextVisit) {
    a.click("frmABCcount", "speedslow3");
    EXPECT_EQ(count().speedMode(), 3);
    a.key("frmABCcount", kEsc);
    a.key("frmABC", 'c');
    // A new visit: every choice shown, nothing lit, until the first tick of a count.
    for (const char* l : {"speednormal", "speedslow1", "speedslow2", "speedslow3"})
        EXPECT_TRUE(count().shown(l)) << l;
    EXPECT_FALSE(count().shown("speedslow3on"));

    // The pause is longer than the interval, so the ticks follow one another without a
    // gap: look at the screen from inside the first one.
    const double t0 = a.now();
    const size_t mark = a.sounds().size();
    bool lit = false, choiceHidden = false;
    a.sim().at(t0 + 2, [&] {
        lit = count().shown("speedslow3on");
        choiceHidden = !count().shown("speedslow3");
    });
    a.key("frmABCcount", kEnter);
    a.run(80);
    EXPECT_TRUE(lit);
    EXPECT_TRUE(choiceHidden);
    const auto v = voicesSince(mark, t0);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_NEAR(v[0].second, 3.5, 1e-6);  // the first tick, then its 2 s pause
    for (size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(v[i].second - v[i - 1].second, 2, 1e-6) << i;
    EXPECT_TRUE(shownTiles().empty());
    EXPECT_FALSE(count().timer("Timer1").enabled());

    // Back to Normal: the indicator moves at once, the pace at the next tick.
    a.click("frmABCcount", "speednormal");
    EXPECT_TRUE(count().shown("speednormalon"));
    EXPECT_TRUE(count().shown("speedslow3"));
}

TEST_F(Counting, EscCutsTheVoiceAndTheNextVisitIsEmpty) {
    a.writeWav(numberVoice(5), 1.4);
    a.key("frmABCcount", kEnter);
    a.run(5 * 1.5 + 0.3);
    EXPECT_TRUE(a.sim().audio().busy());
    a.key("frmABCcount", kEsc);
    EXPECT_EQ(a.sounds().back()[1], "cutSound");
    EXPECT_FALSE(a.sim().audio().busy());
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABC"});
    a.key("frmABC", 'c');
    EXPECT_TRUE(shownTiles().empty());
    EXPECT_EQ(count().caption("Label3"), "0");
    EXPECT_EQ(count().caption("Label5"), "0");
    a.run(5);
    EXPECT_TRUE(shownTiles().empty());
}

TEST_F(Counting, OtherKeysDoNothingAndARunTimeErrorReturnsToTheMenu) {
    for (int ch : {'a', '/', '+', '5', ' '}) a.key("frmABCcount", ch);
    a.run(3);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCcount"});
    EXPECT_TRUE(shownTiles().empty());

    a.key("frmABCcount", kEnter);
    a.run(3);
    count().setCaption("Label5", "x");  // a counter that is no number
    a.run(1.5);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABC"});
    EXPECT_TRUE(a.sim().messages.isEmpty());
}

}  // namespace
}  // namespace bs::test
