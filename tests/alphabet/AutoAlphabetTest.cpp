// The automatic alphabets driven through the simulated platform: their schedules tick by
// tick, the speeds, the closing stage and the ways back to the boards, in virtual time.

#include <QFontMetrics>

#include "alphabet/AlphabetFixture.h"
#include "alphabet/AutoAlphabet.h"
#include "layouts/LetterBoardDesigns.h"

namespace bs::test {
namespace {

// The tick of each letter's step, A to Z.
const std::vector<int> kSpokenTicks{1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25,
                                    27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 51};
// Tick of each sung letter. Some ticks hold no letter: tick 8 comes between G (7) and H (9), and
// from T on the steps are two ticks apart.
const std::vector<int> kSungTicks{1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14,
                                  15, 16, 17, 19, 20, 21, 23, 24, 25, 27, 29, 31, 33};
// Melody ticks mostly go two apart, with three-tick gaps before H (16), T (41) and W (48), so Z
// lands on tick 54.
const std::vector<int> kMelodyTicks{1,  3,  5,  7,  9,  11, 13, 16, 18, 20, 22, 24, 26,
                                    28, 30, 32, 34, 36, 38, 41, 43, 45, 48, 50, 52, 54};

// Everything a parameterised test needs about one automatic companion. It holds the screen and its
// board, the kind, the seconds per tick, and the tick table. It also holds the ticks at which the
// song starts, Label7 shows and the screen returns to its board. The song path is null for the
// spoken kind; its songTick of 0 never matches a tick, because ticks start at 1.
struct Companion {
    const char* screen;
    const char* board;
    AlphabetKind kind;
    double interval;
    const std::vector<int>* ticks;
    int songTick, captionTick, endTick;
    const char* song;

    // The recording of letter i (A = 0 .. Y = 24).
    QString letter(int i) const {
        // Covers A to Y only. The Z file depends on the accent setting, so each case supplies it
        // separately.
        if (kind == AlphabetKind::Spoken) return QString("c:/twdemo/wv/%1.wav").arg(QChar('A' + i));
        if (kind == AlphabetKind::Sung) return QString("c:/twdemo/ts/s%1.wav").arg(QChar('a' + i));
        return melodyNotes()[i];
    }
};

// clang-format off
const Companion kSpokenU{"frmABCabcUA", "frmABCabcu", AlphabetKind::Spoken, 0.5, &kSpokenTicks, 0, 0, 53, nullptr};
const Companion kSpokenL{"frmABCabcLA", "frmABCabcL", AlphabetKind::Spoken, 0.5, &kSpokenTicks, 0, 0, 53, nullptr};
const Companion kSungU{"frmABCabcsUA", "frmABCabcsU", AlphabetKind::Sung, 0.9, &kSungTicks, 35, 39, 45, "c:/twdemo/ts/abc.wav"};
const Companion kSungL{"frmABCabcsLA", "frmABCabcsL", AlphabetKind::Sung, 0.9, &kSungTicks, 35, 39, 45, "c:/twdemo/ts/abc.wav"};
const Companion kMelodyU{"frmABCabcmUA", "frmABCabcmU", AlphabetKind::Melody, 0.7, &kMelodyTicks, 56, 64, 74, "c:/twdemo/ts/abcplay.wav"};
const Companion kMelodyL{"frmABCabcmLA", "frmABCabcmL", AlphabetKind::Melody, 0.7, &kMelodyTicks, 56, 64, 74, "c:/twdemo/ts/abcplay.wav"};
// clang-format on
const Companion kAll[] = {kSpokenU, kSpokenL, kSungU, kSungL, kMelodyU, kMelodyL};

// gtest calls PrintTo to show a parameter in failure messages; the screen name is enough to tell
// the cases apart.
void PrintTo(const Companion& c, std::ostream* os) {
    *os << c.screen;
}
// Gives each instantiated test its screen name as a suffix; these names hold only letters, as
// gtest needs.
std::string nameOf(const ::testing::TestParamInfo<Companion>& info) {
    return info.param.screen;
}

// Adds timed probes and the way into a companion to the alphabet fixture; every test here starts
// from the main menu.
class AutoTest : public AlphabetFixture {
  protected:
    using AlphabetFixture::AlphabetFixture;
    // Runs a look at the screen at time t, also in the middle of a pause (a screen that is
    // always busy never lets a test stop between its ticks).
    void probe(double t, std::function<void()> look) { a.sim().at(t, std::move(look)); }
    // From the main menu through the board and its Auto button: the time the companion
    // shows.
    double openCompanion(const Companion& c) {
        // open() returns only after the sounds of the way have ended, so the companion starts in
        // silence.
        open(c.board);
        a.click(c.board, "Label4");
        EXPECT_TRUE(a.screen(c.screen).isShown());
        // Every later time in a test is measured from this showing time, t0.
        return a.now();
    }
};

// Runs one test body against each of the six companions.
class EachCompanion : public AutoTest, public ::testing::WithParamInterface<Companion> {};

// ---- the schedule, tick by tick ----------------------------------------------------------

struct ScheduleCase {
    Companion c;
    char accent;
    const char* z;  // the Z recording the setting gives
};
void PrintTo(const ScheduleCase& s, std::ostream* os) {
    *os << s.c.screen << " accent " << s.accent;
}

class Schedule : public AutoTest, public ::testing::WithParamInterface<ScheduleCase> {};

// Steps tick by tick at normal speed, checking the counter, the cells, the song captions, the
// return to the board and every sound with its time.
TEST_P(Schedule, TickByTickAtNormalThenBackToTheBoard) {
    const Companion& c = GetParam().c;
    setAccent(GetParam().accent);
    // The song runs for 60 seconds, so it is still playing after the screen has left (checked at
    // the end).
    if (c.song) a.writeWav(c.song, 60);
    const double t0 = openCompanion(c);
    Screen& s = a.screen(c.screen);
    const size_t m = mark();
    QString expected(26, '.');
    size_t next = 0;
    for (int n = 1; n < c.endTick; ++n) {
        // The 1e-6 carries the run just past tick n. For kSungU, tick 8 falls at t0 + 7.2 s.
        a.sim().runUntil(t0 + n * c.interval + 1e-6);
        ASSERT_EQ(s.caption("Bob"), QString::number(n));
        // next walks the tick table. A tick with no letter, such as sung tick 8, leaves expected
        // unchanged, so G stays black.
        if (next < 26 && (*c.ticks)[next] == n) {
            // Lighting a letter marks the previous one done, so at most one cell is ever black.
            if (next > 0) expected[int(next) - 1] = '+';
            expected[int(next)] = '#';
            ++next;
        }
        // The closing stage marks Z done. For the sung companions this is tick 35, two ticks after
        // Z lit at 33.
        if (n == c.songTick) expected[25] = '+';
        ASSERT_EQ(cells(s), expected) << "tick " << n;
        if (c.song) {
            EXPECT_EQ(s.shown("Label6"), n >= c.songTick) << n;
            EXPECT_EQ(s.shown("Label7"), n >= c.captionTick) << n;
        }
    }
    // The spoken ones leave with Z still black.
    EXPECT_EQ(cells(s), c.song ? QString(26, '+') : QString(25, '+') + "#");
    // At endTick the screen unloads. For the spoken companions that is 53 × 0.5 = 26.5 s after
    // showing.
    a.sim().runUntil(t0 + c.endTick * c.interval + 1e-6);
    EXPECT_FALSE(s.isLoaded());
    Screen& board = a.screen(c.board);
    EXPECT_TRUE(board.isShown());
    EXPECT_EQ(cells(board), QString(26, '.'));
    // The board comes back as its design has it: all cells red and the design's error count.
    EXPECT_EQ(board.caption("Err"), letterBoardRow(c.board)->errDesign);

    // Each letter asked for once, at its tick, without cutting anything on the way out.
    std::vector<std::pair<QString, double>> want;
    // The expected plays are the 25 letters A to Y at their ticks, then Z with the accent's file
    // at the last tick, then the song at songTick.
    for (int i = 0; i < 25; ++i)
        want.push_back({c.letter(i), t0 + (*c.ticks)[size_t(i)] * c.interval});
    want.push_back({GetParam().z, t0 + c.ticks->back() * c.interval});
    if (c.song) want.push_back({c.song, t0 + c.songTick * c.interval});
    const auto p = playedSince(m);
    ASSERT_EQ(p.size(), want.size());
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].path, want[i].first);
        // Every sound is requested with playIfFree and starts, so no sound of the schedule is ever
        // refused or cut.
        EXPECT_EQ(p[i].mode, "playIfFree");
        EXPECT_EQ(p[i].result, "started");
        EXPECT_NEAR(p[i].time, want[i].second, 1e-6) << p[i].path.toStdString();
    }
    if (c.song) {
        EXPECT_TRUE(a.sim().audio().busy());  // the song plays on over the board
    }
}

// A blank accent still gives the melody its Z note. The melody boards play CLD whatever the
// setting.
INSTANTIATE_TEST_SUITE_P(Companions, Schedule,
                         ::testing::Values(ScheduleCase{kSpokenU, 'A', "c:/twdemo/wv/FZ.wav"},
                                           ScheduleCase{kSpokenL, 'E', "c:/twdemo/wv/Fze.wav"},
                                           ScheduleCase{kSungU, 'E', "c:/twdemo/ts/sze.wav"},
                                           ScheduleCase{kSungL, 'A', "c:/twdemo/ts/sz.wav"},
                                           ScheduleCase{kMelodyU, ' ', "c:/twdemo/wv/CLD.wav"},
                                           ScheduleCase{kMelodyL, 'E', "c:/twdemo/wv/CLD.wav"}),
                         [](const auto& info) { return std::string(info.param.c.screen); });

// The spoken Z file depends on both the screen's case and the accent. Tick 51 × 0.5 s is when Z
// plays.
TEST_F(AutoTest, SpokenZSpellingFollowsTheScreen) {
    for (const auto& [c, accent, z] : {std::tuple{kSpokenU, 'E', "c:/twdemo/wv/FZe.wav"},
                                       std::tuple{kSpokenL, 'A', "c:/twdemo/wv/Fz.wav"}}) {
        setAccent(accent);
        const double t0 = openCompanion(c);
        a.sim().runUntil(t0 + 51 * 0.5 + 1e-6);
        EXPECT_EQ(played().back().path, z);
        // Esc twice, from the companion to its board and then to the menu, so the next
        // openCompanion starts from the ABC 123 menu.
        a.key(c.screen, 27);
        a.key(c.board, 27);
    }
}

// ---- no Z for another setting ----------------------------------------------------------

TEST_F(AutoTest, AnotherAccentSkipsZButTheSongStillComes) {
    // 'x' is neither 'A' nor 'E', so no Z file is chosen.
    setAccent('x');
    // Spoken: the Z step does nothing, and the return comes on time.
    double t0 = openCompanion(kSpokenU);
    Screen& spoken = a.screen(kSpokenU.screen);
    size_t m = mark();
    // At tick 52 Y is still black and Z still red. Only A to Y have played, 25 sounds.
    a.sim().runUntil(t0 + 52 * 0.5 + 1e-6);
    EXPECT_EQ(cells(spoken), QString(24, '+') + "#.");
    EXPECT_EQ(playedSince(m).size(), 25u);
    a.sim().runUntil(t0 + 53 * 0.5 + 1e-6);
    EXPECT_TRUE(a.screen(kSpokenU.board).isShown());
    a.key(kSpokenU.board, 27);

    // Sung: Y stays black, yet the closing stage marks Z done and plays the song.
    t0 = openCompanion(kSungU);
    Screen& sung = a.screen(kSungU.screen);
    m = mark();
    // Sung Z would light at tick 33. At 34 nothing has changed yet.
    a.sim().runUntil(t0 + 34 * 0.9 + 1e-6);
    EXPECT_EQ(cells(sung), QString(24, '+') + "#.");
    // At songTick 35 the closing stage marks Z done even though Z never lit, and Y stays black.
    a.sim().runUntil(t0 + 35 * 0.9 + 1e-6);
    EXPECT_EQ(cells(sung), QString(24, '+') + "#+");
    EXPECT_TRUE(sung.shown("Label6"));
    EXPECT_EQ(playedSince(m).back().path, "c:/twdemo/ts/abc.wav");
    // Twenty-five letters plus the song make 26 plays.
    EXPECT_EQ(playedSince(m).size(), 26u);
}

// ---- speeds --------------------------------------------------------------------------------

struct SpeedCase {
    Companion c;
    const char* choice;
    double pause;
};
void PrintTo(const SpeedCase& s, std::ostream* os) {
    *os << s.c.screen << " " << s.choice;
}

class Speeds : public AutoTest, public ::testing::WithParamInterface<SpeedCase> {};

// Picks a speed and checks that every letter comes at its step, with steps never closer than one
// interval.
TEST_P(Speeds, StepsAreTheLongerOfIntervalAndPauseApartAndNeverPileUp) {
    const auto& [c, choice, pause] = GetParam();
    setAccent('A');
    const double t0 = openCompanion(c);
    Screen& s = a.screen(c.screen);
    a.click(c.screen, choice);
    const size_t m = mark();
    // The first tick falls due one interval after the showing, then pauses; from then on
    // a step every interval or every pause, whichever is longer.
    const double step = std::max(c.interval, pause);
    // Empty ticks take a step too. For kSpokenU at slow3 (pause 2), step = max(0.5, 2) = 2. Tick 1
    // falls at t0 + 0.5 + 2 = t0 + 2.5, and B at tick 3 falls at t0 + 6.5.
    auto stepAt = [&](int tick) { return t0 + c.interval + pause + (tick - 1) * step; };
    bool looked = false;
    // Just before the first step's sound, the indicator is already lit but the counter still reads
    // 0. The first tick lights the indicator before its pause, and counts only after it.
    probe(stepAt(1) - 0.01, [&] {  // the first tick lit the choice, then paused before counting
        EXPECT_TRUE(s.shown(QString(choice) + "on"));
        EXPECT_EQ(s.caption("Bob"), "0");
        looked = true;
    });
    // Accent 'A' makes Z play too, so by Z's step all 26 letters have sounded.
    a.sim().runUntil(stepAt(c.ticks->back()) + 1e-6);
    EXPECT_TRUE(looked);
    const auto p = playedSince(m);
    ASSERT_GE(p.size(), 26u);
    for (int i = 0; i < 26; ++i)
        EXPECT_NEAR(p[size_t(i)].time, stepAt((*c.ticks)[size_t(i)]), 1e-6) << i;
}

// With pause 0.5, every companion keeps its own interval as the step. For kSungU, step = max(0.9,
// 0.5) = 0.9 and tick 1 falls at t0 + 1.4.
INSTANTIATE_TEST_SUITE_P(
    Companions, Speeds,
    ::testing::Values(SpeedCase{kSpokenU, "speedslow3", 2}, SpeedCase{kSpokenL, "speedslow1", 0.5},
                      SpeedCase{kSungU, "speedslow1", 0.5}, SpeedCase{kSungL, "speedslow2", 1},
                      SpeedCase{kMelodyU, "speedslow1", 0.5}, SpeedCase{kMelodyL, "speedslow3", 2}),
    [](const auto& info) { return std::string(info.param.c.screen) + "_" + info.param.choice; });

// A chosen speed lasts across visits to the same companion and is lit only at the first tick.
// Other companions keep their own speed.
TEST_F(AutoTest, TheSpeedIsKeptForTheRunPerScreenAndLitAtTheFirstTick) {
    double t0 = openCompanion(kSungU);
    Screen& s = a.screen(kSungU.screen);
    a.click(kSungU.screen, "speedslow2");
    EXPECT_TRUE(s.shown("speedslow2on"));
    // Choosing a speed swaps the plain button for its "on" twin.
    EXPECT_FALSE(s.shown("speedslow2"));
    a.key(kSungU.screen, 27);

    // The next visit starts with no indicator, and lights the kept speed at its first tick.
    a.key(kSungU.board, '/');
    t0 = a.now();
    for (const char* k : {"speednormal", "speedslow1", "speedslow2", "speedslow3"}) {
        EXPECT_TRUE(s.shown(k));
        EXPECT_FALSE(s.shown(QString(k) + "on"));
    }
    const size_t m = mark();
    bool looked = false;
    // Half-way into the 1-second pause after tick 1 (at 0.9 s), slow2 is lit and normal is shown
    // plain.
    probe(t0 + 0.9 + 0.5, [&] {
        EXPECT_TRUE(s.shown("speedslow2on"));
        EXPECT_FALSE(s.shown("speedslow2"));
        EXPECT_FALSE(s.shown("speednormalon"));
        EXPECT_TRUE(s.shown("speednormal"));
        looked = true;
    });
    // Esc comes mid-pause. The first letter still plays at t0 + 1.9, once the pause ends, and only
    // then does the screen leave.
    a.keyAt(t0 + 1.0, kSungU.screen, 27);
    a.sim().runUntil(t0 + 3);
    EXPECT_TRUE(looked);
    ASSERT_FALSE(playedSince(m).empty());
    EXPECT_NEAR(playedSince(m)[0].time, t0 + 0.9 + 1.0, 1e-6);  // its pause came first
    EXPECT_TRUE(a.screen(kSungU.board).isShown());
    a.key(kSungU.board, 27);

    // Another companion keeps its own: Normal.
    t0 = openCompanion(kMelodyU);
    // The melody companion's first tick is at 0.7 s at normal speed, with no pause, so the counter
    // already reads 1.
    a.sim().runUntil(t0 + 0.7 + 1e-6);
    EXPECT_TRUE(a.screen(kMelodyU.screen).shown("speednormalon"));
    EXPECT_EQ(a.screen(kMelodyU.screen).caption("Bob"), "1");
}

class NearMidnight : public AutoTest {
  protected:
    // The simulated clock starts four seconds before the 86400 s of a day have passed, so a slow
    // run crosses midnight within seconds.
    NearMidnight() : AutoTest(SimOptions{Edition::E1280, std::nullopt, true, 86400.0 - 4}) {}
};

TEST_F(NearMidnight, ASlowPauseAcrossMidnightEndsOnTime) {
    // Pauses run on the monotonic clock, never on a time of day that starts again at
    // midnight: a screen pausing over midnight goes on stepping.
    const double t0 = openCompanion(kSpokenU);
    a.click(kSpokenU.screen, "speedslow3");
    // Step n comes at t0 + 0.5 + 2n; the pause of step 2 spans midnight.
    ASSERT_LT(t0 + 0.5 + 2, 86400.0);
    ASSERT_GT(t0 + 0.5 + 4, 86400.0);
    const size_t m = mark();
    a.sim().runUntil(t0 + 0.5 + 2 * 5 + 1e-6);
    const auto p = playedSince(m);
    // At slow3 the step is 2 s. A, B and C fall on ticks 1, 3 and 5, so they play at t0 + 2.5, t0
    // + 6.5 and t0 + 10.5.
    ASSERT_GE(p.size(), 3u);  // A, B and C at steps 1, 3 and 5
    EXPECT_NEAR(p[0].time, t0 + 0.5 + 2 * 1, 1e-6);
    EXPECT_NEAR(p[1].time, t0 + 0.5 + 2 * 3, 1e-6);
    EXPECT_NEAR(p[2].time, t0 + 0.5 + 2 * 5, 1e-6);
}

// ---- leaving -------------------------------------------------------------------------------

TEST_P(EachCompanion, EscCutsTheLetterInMidSoundAndShowsTheBoardFresh) {
    const Companion& c = GetParam();
    // A 3-second A recording keeps the audio busy 0.2 s after the first tick, when Esc comes.
    a.writeWav(c.letter(0), 3);
    const double t0 = openCompanion(c);
    a.sim().runUntil(t0 + c.interval + 0.2);
    ASSERT_TRUE(a.sim().audio().busy());
    a.key(c.screen, 27);
    EXPECT_EQ(played().back().mode, "cutSound");
    EXPECT_FALSE(a.sim().audio().busy());
    EXPECT_FALSE(a.screen(c.screen).isLoaded());
    Screen& board = a.screen(c.board);
    EXPECT_TRUE(board.isShown());
    EXPECT_EQ(cells(board), QString(26, '.'));

    // The painted Esc Exit button does the same.
    a.key(c.board, '/');
    a.sim().runUntil(a.now() + c.interval + 0.2);
    ASSERT_TRUE(a.sim().audio().busy());
    a.click(c.screen, "Label1");
    EXPECT_EQ(played().back().mode, "cutSound");
    EXPECT_TRUE(board.isShown());
}

TEST_P(EachCompanion, EveryOtherKeyIsIgnored) {
    const Companion& c = GetParam();
    const double t0 = openCompanion(c);
    Screen& s = a.screen(c.screen);
    const size_t m = mark();
    // Board keys, letters, Enter (13) and space must not change a companion; only Esc (27) is left
    // out.
    for (int ch : {int('/'), int('+'), int('-'), int('*'), int('a'), int('Z'), 13, int(' ')})
        a.key(c.screen, ch);
    a.sim().runUntil(t0 + 3 * c.interval + 1e-6);
    EXPECT_TRUE(s.isShown());
    EXPECT_EQ(s.caption("Bob"), "3");
    // By tick 3 the sung companion has played A, B and C (ticks 1, 2, 3). The others have played
    // only A and B (ticks 1, 3).
    EXPECT_EQ(playedSince(m).size(), c.kind == AlphabetKind::Sung ? 3u : 2u);  // only the schedule
}

TEST_P(EachCompanion, EachBoardOpensItsCompanionBySlashAndByItsAutoButton) {
    const Companion& c = GetParam();
    Screen& board = open(c.board);
    // Progress on the board does not carry over; the companion always starts fresh with the board
    // unloaded.
    type(c.board, "AB");
    a.key(c.board, '/');
    Screen& s = a.screen(c.screen);
    EXPECT_TRUE(s.isShown());
    EXPECT_FALSE(board.isLoaded());
    EXPECT_EQ(cells(s), QString(26, '.'));
    EXPECT_EQ(s.caption("Bob"), "0");
    a.key(c.screen, 27);
    a.click(c.board, "Label4");
    EXPECT_TRUE(s.isShown());
}

// Without the word folder, the spoken and sung companions return to their board at the first tick
// and play nothing. The melody companion reads no file and lights A.
TEST_P(EachCompanion, WithoutTheWordFolderTheSpokenAndSungOnesFallBackAtTheFirstTick) {
    const Companion& c = GetParam();
    removeWordFolder();
    const double t0 = openCompanion(c);
    Screen& s = a.screen(c.screen);
    const size_t m = mark();
    a.sim().runUntil(t0 + c.interval + 1e-6);
    if (c.kind == AlphabetKind::Melody) {
        EXPECT_TRUE(s.isShown());  // reads no file
        EXPECT_EQ(cells(s), "#" + QString(25, '.'));
    } else {
        EXPECT_FALSE(s.isLoaded());
        EXPECT_TRUE(a.screen(c.board).isShown());
        EXPECT_TRUE(playedSince(m).empty());  // no cutSound either
    }
}

INSTANTIATE_TEST_SUITE_P(Companions, EachCompanion, ::testing::ValuesIn(kAll), nameOf);

// At slow3, the first pause runs from t0 + 0.5 to t0 + 2.5. An Esc at t0 + 1.5 waits for it: A
// plays at t0 + 2.5 and is then cut.
TEST_F(AutoTest, EscDuringAPauseLetsTheTicksStepRunFirst) {
    const double t0 = openCompanion(kSpokenU);
    a.click(kSpokenU.screen, "speedslow3");
    a.keyAt(t0 + 0.5 + 1.0, kSpokenU.screen, 27);  // in the middle of the first pause
    a.sim().runUntil(t0 + 0.5 + 2 + 1e-6);
    const auto p = played();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[p.size() - 2].path, "c:/twdemo/wv/A.wav");
    EXPECT_NEAR(p[p.size() - 2].time, t0 + 2.5, 1e-6);
    EXPECT_EQ(p.back().mode, "cutSound");
    EXPECT_TRUE(a.screen(kSpokenU.board).isShown());
}

// The board's A lasts 1.8 s, so the companion's A (t0 + 0.5) and B (t0 + 1.5) are refused. C at t0
// + 2.5 is the first to start, yet the cells still advance on schedule.
TEST_F(AutoTest, OpenedWhileTheBoardStillSoundsTheFirstLetterLightsWithoutItsSound) {
    a.writeWav("c:\\twdemo\\wv\\A.wav", 1.8);
    open("frmABCabcu");
    a.key("frmABCabcu", 'a');
    const size_t m = mark();
    a.key("frmABCabcu", '/');
    const double t0 = a.now();
    Screen& s = a.screen(kSpokenU.screen);
    a.sim().runUntil(t0 + 0.5 + 1e-6);
    EXPECT_EQ(cells(s), "#" + QString(25, '.'));
    a.sim().runUntil(t0 + 1.5 + 1e-6);
    EXPECT_EQ(cells(s), "+#" + QString(24, '.'));
    a.sim().runUntil(t0 + 2.5 + 1e-6);
    const auto p = playedSince(m);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].result, "refused");  // A: the board's A still plays
    EXPECT_EQ(p[1].result, "refused");  // B too
    EXPECT_EQ(p[2].path, "c:/twdemo/wv/C.wav");
    EXPECT_EQ(p[2].result, "started");
}

// ---- the design in the three editions ------------------------------------------------------

TEST(AutoAlphabetDesign, SameCellsAsTheBoardSpeedRowAndCaptionsFitInEveryEdition) {
    for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
        const QRect window(QPoint(0, 0), windowPixels(e));
        for (const CompanionRow& row : autoAlphabetRows()) {
            const AutoSchedule& sched = autoSchedule(row.kind);
            const bool song = row.kind != AlphabetKind::Spoken;
            const ScreenDesign d =
                autoAlphabetDesign(row.name, row.upper, song, sched.intervalMs, row.speedRowTop);
            const BoardRow* boardRow = letterBoardRow(row.board);
            const ScreenDesign board =
                letterBoardDesign(boardRow->name, boardRow->upper, song, boardRow->errDesign);
            auto rect = [&](const ScreenDesign& sd, const QString& n) {
                return toPixels(placeFor(sd.label(n)->place, e));
            };
            const std::string where = std::string(row.name) + " edition " + std::to_string(int(e));
            ASSERT_EQ(d.timers.size(), 1u);
            EXPECT_TRUE(d.timers[0].enabled);
            std::vector<QRect> cellRects;
            for (int i = 0; i < kLetters; ++i) {
                EXPECT_EQ(rect(d, cellName(i)), rect(board, cellName(i))) << where;
                EXPECT_EQ(valueFor(d.label(cellName(i))->caption, e),
                          valueFor(board.label(cellName(i))->caption, e));
                cellRects.push_back(rect(d, cellName(i)));
            }
            EXPECT_EQ(rect(d, "Label1"), rect(board, "Label1")) << where;
            QStringList texts;
            for (const char* k : {"speednormal", "speedslow1", "speedslow2", "speedslow3"}) {
                const QRect r = rect(d, k);
                // Each "on" indicator must lie exactly over its plain button, because the two swap
                // in place.
                EXPECT_EQ(rect(d, QString(k) + "on"), r) << where;
                EXPECT_EQ(r.size(), e == Edition::E1280 ? QSize(73, 25) : QSize(49, 17)) << where;
                EXPECT_TRUE(window.contains(r)) << where;
                EXPECT_FALSE(r.intersects(rect(d, "Label1"))) << where;
                for (const QRect& c : cellRects) EXPECT_FALSE(r.intersects(c)) << where << k;
                texts << k << QString(k) + "on";
            }
            // texts holds plain and "on" names in pairs, so texts[2 * i] is the i-th plain button.
            for (int i = 0; i + 1 < 4; ++i) {  // one row, left to right, apart
                const QRect l = rect(d, texts[2 * i]), r = rect(d, texts[2 * i + 2]);
                EXPECT_EQ(l.top(), r.top());
                EXPECT_LT(l.right(), r.left()) << where;
            }
            if (song)
                texts << "Label6"
                      << "Label7";
            for (const QString& n : texts) {
                const LabelDef* l = d.label(n);
                const QFontMetrics fm(makeFont(valueFor(l->font, e)));
                // A bordered label loses 4 pixels of width to its border.
                const int inset = l->border ? 4 : 0;
                QString text = valueFor(l->caption, e);
                while (text.endsWith(' ')) text.chop(1);  // a trailing blank may wrap away
                EXPECT_LE(fm.horizontalAdvance(text), rect(d, n).width() - inset)
                    << where << " " << n.toStdString();
            }
            if (song) {
                for (const QRect& c : cellRects)
                    EXPECT_FALSE(rect(d, "Label6").intersects(c)) << where;
            }
        }
    }
}

}  // namespace
}  // namespace bs::test
