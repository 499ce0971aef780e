// The letter boards driven through the simulated platform: keys, hot areas, sounds and
// the finales, in virtual time.

#include <QFontMetrics>

#include "alphabet/AlphabetFixture.h"
#include "layouts/LetterBoardDesigns.h"
#include "platform/Wav.h"

namespace bs::test {
namespace {

// The right keys from A to Y. Each test adds Z itself, because Z depends on the accent.
const QString kAlphabetToY = "ABCDEFGHIJKLMNOPQRSTUVWXY";

// Plain fixture for the tests that need no parameter.
class LetterBoardTest : public AlphabetFixture {};

// ---- per board: the first wrong key, the first letter, the twin ------------------------

struct BoardCase {
    const char* board;
    // The voice of the design's starting count, before the first wrong key raises it. frmABCabcu
    // starts at 2, so it plays Oops and then shows 3.
    const char* firstWrongVoice;  // by the design count of `Err`
    const char* errAfter;
    const char* twin;
    // The switch sound names the case switched to: loweron when leaving an upper-case board.
    const char* switchSound;  // played after "+"
    const char* firstLetterSound;
    QChar cellA;
};

void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.board;
}

class EachBoard : public AlphabetFixture, public ::testing::WithParamInterface<BoardCase> {};

const BoardCase kBoardCases[] = {
    {"frmABCabcu", "Oops", "3", "frmABCabcL", "c:\\twdemo\\wv\\loweron.wav", "c:/twdemo/wv/A.wav",
     'A'},
    {"frmABCabcL", "Ouch", "2", "frmABCabcu", "c:\\twdemo\\wv\\upperon.wav", "c:/twdemo/wv/A.wav",
     'a'},
    {"frmABCabcsU", "Oboy", "4", "frmABCabcsL", "c:\\twdemo\\wv\\loweron.wav",
     "c:/twdemo/ts/sa.wav", 'A'},
    {"frmABCabcsL", "Ono", "5", "frmABCabcsU", "c:\\twdemo\\wv\\upperon.wav", "c:/twdemo/ts/sa.wav",
     'a'},
    {"frmABCabcmU", "Letryaga", "6", "frmABCabcmL", "c:\\twdemo\\wv\\loweron.wav",
     "c:/twdemo/wv/CCC.wav", 'A'},
    {"frmABCabcmL", "letdoitg", "8", "frmABCabcmU", "c:\\twdemo\\wv\\upperon.wav",
     "c:/twdemo/wv/CCC.wav", 'a'},
};

// A wrong first key plays the voice of the current count and raises the count. A right letter in
// either case lights A and hides Help, without counting.
TEST_P(EachBoard, FirstWrongKeyThenFirstLetterInEitherCase) {
    const BoardCase& c = GetParam();
    Screen& s = open(c.board);
    EXPECT_EQ(s.caption("LblA"), QString(c.cellA));
    size_t m = mark();
    a.key(c.board, 'b');
    auto p = playedSince(m);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].path, QString("c:/twdemo/wv/") + c.firstWrongVoice + ".wav");
    EXPECT_EQ(p[0].mode, "playIfFree");
    EXPECT_EQ(s.caption("Err"), c.errAfter);
    EXPECT_EQ(cells(s), QString(26, '.'));

    // Waiting one second lets the voice end, so the letter's sound can start. Help is shown by
    // hand to see the right letter hide it.
    a.run(1);
    s.setShown("Help", true);
    m = mark();
    a.key(c.board, c.cellA == 'A' ? 'a' : 'A');  // the other case is accepted too
    p = playedSince(m);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].path, c.firstLetterSound);
    EXPECT_EQ(p[0].result, "started");
    EXPECT_EQ(cells(s), "#" + QString(25, '.'));
    EXPECT_EQ(s.caption("Bob"), "A");
    EXPECT_FALSE(s.shown("Help"));
    EXPECT_EQ(s.caption("Err"), c.errAfter);  // a right letter is not counted
}

// '+' unloads the board and shows its twin with the design's state, even after letters were typed.
TEST_P(EachBoard, PlusShowsTheTwinFreshAndPlaysTheSwitchSound) {
    const BoardCase& c = GetParam();
    open(c.board);
    type(c.board, "AB");
    const size_t m = mark();
    a.key(c.board, '+');
    EXPECT_FALSE(a.screen(c.board).isLoaded());
    Screen& twin = a.screen(c.twin);
    ASSERT_TRUE(twin.isShown());
    EXPECT_EQ(cells(twin), QString(26, '.'));
    EXPECT_EQ(twin.caption("Bob"), "0");
    EXPECT_EQ(twin.caption("Err"), letterBoardRow(c.twin)->errDesign);
    const auto p = playedSince(m);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].path, c.switchSound);

    // The hot area over the painted case button does the same.
    a.run(1);
    // Label3 on the twin leads back, and its sound names the case of the board it returns to.
    a.click(c.twin, "Label3");
    EXPECT_TRUE(a.screen(c.board).isShown());
    EXPECT_EQ(played().back().path, letterBoardRow(c.board)->upper ? "c:\\twdemo\\wv\\upperon.wav"
                                                                   : "c:\\twdemo\\wv\\loweron.wav");
}

// Esc cuts the running sound, returns to the menu and unloads the board. The next visit then
// starts from the design.
TEST_P(EachBoard, EscCutsTheSoundAndReturnsToTheMenuAndTheNextVisitIsFresh) {
    const BoardCase& c = GetParam();
    // Three-second recordings for B of each kind (CCC is the melody's B as well as A) keep the
    // audio busy when Esc comes.
    a.writeWav("c:\\twdemo\\wv\\B.wav", 3);
    a.writeWav("c:\\twdemo\\ts\\sb.wav", 3);
    a.writeWav("c:\\twdemo\\wv\\CCC.wav", 3);
    Screen& s = open(c.board);
    // A 3.5-s gap lets A's sound (3 s for the melody) end before X, the wrong key.
    type(c.board, "AX", 3.5);
    a.key(c.board, 'b');  // three seconds of sound
    a.run(0.5);
    ASSERT_TRUE(a.sim().audio().busy());
    a.key(c.board, 27);
    EXPECT_FALSE(a.sim().audio().busy());
    EXPECT_EQ(played().back().mode, "cutSound");
    EXPECT_TRUE(a.screen("frmABC").isShown());
    EXPECT_FALSE(s.isLoaded());

    // Back again (the lower-case boards through their twin): all of the visit is gone.
    open(c.board);
    EXPECT_EQ(cells(s), QString(26, '.'));
    EXPECT_EQ(s.caption("Err"), letterBoardRow(c.board)->errDesign);
    EXPECT_EQ(s.caption("Bob"), "0");

    // The painted Esc Exit button does the same.
    a.click(c.board, "Label1");
    EXPECT_TRUE(a.screen("frmABC").isShown());
    EXPECT_EQ(played().back().mode, "cutSound");
}

// '*' and the lblHelp hot area both show the Help line and play the prompt. Typing a right letter
// hides it again.
TEST_P(EachBoard, HelpShowsTheLineAndThePrompt) {
    const BoardCase& c = GetParam();
    Screen& s = open(c.board);
    for (bool byClick : {false, true}) {
        const size_t m = mark();
        if (byClick)
            a.click(c.board, "lblHelp");
        else
            a.key(c.board, '*');
        EXPECT_TRUE(s.shown("Help"));
        ASSERT_EQ(playedSince(m).size(), 1u);
        EXPECT_EQ(playedSince(m)[0].path, "c:/twdemo/wv/Helplet1.wav");
        a.run(1);
        type(c.board, byClick ? "B" : "A");
        EXPECT_FALSE(s.shown("Help"));
    }
    // Only A and B were typed, both right letters, so the count stays at its design value.
    EXPECT_EQ(s.caption("Err"), letterBoardRow(c.board)->errDesign);  // "*" is no wrong key
}

INSTANTIATE_TEST_SUITE_P(Boards, EachBoard, ::testing::ValuesIn(kBoardCases),
                         [](const auto& info) { return std::string(info.param.board); });

// ---- entries --------------------------------------------------------------------------

TEST_F(LetterBoardTest, TheMenuOpensTheUpperCaseBoardsByKeyAndHotArea) {
    // The menu keys are case-blind ('A', 's', 'P'). Each board also opens from its hot label.
    const std::vector<std::tuple<int, const char*, const char*>> entries{
        {'A', "Label2", "frmABCabcu"},
        {'s', "Label5", "frmABCabcsU"},
        {'P', "Label4", "frmABCabcmU"}};
    a.key("frmMain", 'a');
    for (const auto& [key, hot, board] : entries) {
        a.key("frmABC", key);
        EXPECT_TRUE(a.screen(board).isShown()) << board;
        EXPECT_FALSE(a.screen("frmABC").isShown());
        a.key(board, 27);
        a.click("frmABC", hot);
        EXPECT_TRUE(a.screen(board).isShown()) << board;
        a.key(board, 27);
    }
}

// ---- the wrong-key voices ---------------------------------------------------------------

TEST_F(LetterBoardTest, VoicesRunOneToThirteenThenFromTwo) {
    // frmABCabcL's count starts at 1, so the voices start with Ouch.
    open("frmABCabcL");
    const size_t m = mark();
    // '7' is always wrong. type waits a second after each key, so every voice starts.
    for (int i = 0; i < 15; ++i) type("frmABCabcL", "7");
    QStringList voices;
    // Keeps only the file stem, such as "Ouch" from "c:/twdemo/wv/Ouch.wav".
    for (const auto& p : playedSince(m)) voices << p.path.section('/', -1).chopped(4);
    EXPECT_EQ(voices, QStringList({"Ouch", "Oops", "Oboy", "Ono", "Letryaga", "ucandoit",
                                   "letdoitg", "ineedhlp", "iwantmum", "excuseme", "youch", "yuk",
                                   "keeptryn", "Oops", "Oboy"}));
    EXPECT_EQ(a.screen("frmABCabcL").caption("Err"), "4");
}

// A right letter pressed while a sound still plays is refused with its wrong-key voice, and the
// count is unchanged. A wrong key in the same silence-less state is counted.
TEST_F(LetterBoardTest, ARightLetterTooEarlyIsRefusedAndNotCountedAWrongOneIsCountedInSilence) {
    a.writeWav("c:\\twdemo\\wv\\A.wav", 2);
    Screen& s = open("frmABCabcu");
    a.key("frmABCabcu", 'a');
    a.run(0.5);
    size_t m = mark();
    a.key("frmABCabcu", 'b');  // A still plays
    auto p = playedSince(m);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].path, "c:/twdemo/wv/B.wav");
    EXPECT_EQ(p[0].result, "refused");
    EXPECT_EQ(p[1].path, "c:/twdemo/wv/Oops.wav");  // its wrong-key voice, refused too
    EXPECT_EQ(p[1].result, "refused");
    EXPECT_EQ(cells(s), "#" + QString(25, '.'));
    // The count stays at frmABCabcu's design value of 2, even though Oops was tried.
    EXPECT_EQ(s.caption("Err"), "2");

    a.key("frmABCabcu", 'x');  // wrong, in silence: counted all the same
    EXPECT_EQ(played().back().result, "refused");
    EXPECT_EQ(s.caption("Err"), "3");

    // Two more seconds end A's sound, so B is accepted.
    a.run(2);
    a.key("frmABCabcu", 'B');
    EXPECT_EQ(cells(s), "+#" + QString(24, '.'));
    EXPECT_EQ(s.caption("Bob"), "B");
}

// Twelve wrong keys from a design count of 1 reach 13.
TEST_F(LetterBoardTest, ARefusedRightLetterAtThirteenStillTurnsTheCountToOne) {
    a.writeWav("c:\\twdemo\\wv\\A.wav", 2);
    Screen& s = open("frmABCabcL");
    for (int i = 0; i < 12; ++i) type("frmABCabcL", "9");
    ASSERT_EQ(s.caption("Err"), "13");
    // A is accepted and plays for 2 s, so the B that follows is refused. Its voice is keeptryn
    // (count 13), and the count then becomes 1.
    a.key("frmABCabcL", 'a');
    a.key("frmABCabcL", 'b');  // refused: A plays
    EXPECT_EQ(played().back().path, "c:/twdemo/wv/keeptryn.wav");
    EXPECT_EQ(s.caption("Err"), "1");
}

// ---- letters and Z per kind ---------------------------------------------------------------

TEST_F(LetterBoardTest, TheMelodyBoardsPlayTheNoteTable) {
    // Accent 'E' does not change the melody: Z still plays the last note of the table.
    setAccent('E');
    Screen& s = open("frmABCabcmL");
    const size_t m = mark();
    type("frmABCabcmL", "abcdefghijklmnopqrstuvwxyz");
    QStringList notes;
    for (const auto& p : playedSince(m)) notes << p.path;
    EXPECT_EQ(notes.mid(0, 26), melodyNotes());
    EXPECT_EQ(s.caption("Bob"), "Z");
}

// Every letter plays its own file. The counter shows the letter in upper case, and exactly one
// cell is black, with all earlier cells done.
TEST_F(LetterBoardTest, SpokenAndSungBoardsPlayTheirLetterFilesAndKeepTheCellInvariant) {
    for (const char* board : {"frmABCabcL", "frmABCabcsU"}) {
        Screen& s = open(board);
        const bool sung = QString(board) == "frmABCabcsU";
        for (int i = 0; i < 25; ++i) {
            const size_t m = mark();
            type(board, QString(QChar('a' + i)));
            ASSERT_EQ(playedSince(m).size(), 1u);
            EXPECT_EQ(playedSince(m)[0].path,
                      sung ? QString("c:/twdemo/ts/s%1.wav").arg(QChar('a' + i))
                           : QString("c:/twdemo/wv/%1.wav").arg(QChar('A' + i)));
            EXPECT_EQ(s.caption("Bob"), QString(QChar('A' + i)));  // upper case on every board
            // For i = 2 the cells read "++#" followed by 23 dots.
            EXPECT_EQ(cells(s), QString(i, '+') + "#" + QString(25 - i, '.'));
        }
        a.key(board, 27);
        a.key("frmABC", 'e');
        a.run(1);
    }
}

struct ZCase {
    const char* board;
    char accent;
    const char* zSound;  // nullptr: Z is not accepted
};

void PrintTo(const ZCase& c, std::ostream* os) {
    *os << c.board << " accent " << int(c.accent);
}

class ZRule : public AlphabetFixture, public ::testing::WithParamInterface<ZCase> {};

// 'A' (US) and 'E' (UK) pick each spoken or sung Z file. The melody boards accept Z with any
// setting. Any other value, including lower-case 'a' and '\0', refuses Z on spoken and sung
// boards.
const ZCase kZCases[] = {
    {"frmABCabcu", 'A', "c:/twdemo/wv/FZ.wav"},
    {"frmABCabcu", 'E', "c:/twdemo/wv/FZe.wav"},
    {"frmABCabcL", 'A', "c:/twdemo/wv/Fz.wav"},
    {"frmABCabcL", 'E', "c:/twdemo/wv/fze.wav"},
    {"frmABCabcsU", 'E', "c:/twdemo/ts/sze.wav"},
    {"frmABCabcsL", 'A', "c:/twdemo/ts/sz.wav"},
    {"frmABCabcmU", 'E', "c:/twdemo/wv/CLD.wav"},
    {"frmABCabcmL", ' ', "c:/twdemo/wv/CLD.wav"},
    {"frmABCabcu", ' ', nullptr},
    {"frmABCabcL", 'a', nullptr},
    {"frmABCabcsU", 'X', nullptr},
    {"frmABCabcsL", '\0', nullptr},
};

// After A to Y, Z either plays its file, marks Y done, resets the count to 1 and starts the finale
// timer. Otherwise it is a refused wrong key that leaves everything as it was.
TEST_P(ZRule, ZByTheAccentLetter) {
    const ZCase& c = GetParam();
    setAccent(c.accent);
    Screen& s = open(c.board);
    type(c.board, kAlphabetToY);
    const QString err = s.caption("Err");
    const size_t m = mark();
    a.key(c.board, 'z');
    const auto p = playedSince(m);
    ASSERT_EQ(p.size(), 1u);
    if (c.zSound) {
        EXPECT_EQ(p[0].path, c.zSound);
        EXPECT_EQ(cells(s), QString(24, '+') + "+#");
        EXPECT_EQ(s.caption("Bob"), "Z");
        EXPECT_EQ(s.caption("Err"), "1");
        EXPECT_TRUE(s.timer("Timer1").enabled());
    } else {
        // The wrong-key voice of the current count, which Z does not advance.
        EXPECT_EQ(p[0].path, QString("c:/twdemo/wv/%1.wav")
                                 .arg(QStringList{"Ouch", "Oops", "Oboy", "Ono"}[err.toInt() - 1]));
        EXPECT_EQ(s.caption("Err"), err);
        EXPECT_EQ(cells(s), QString(24, '+') + "#.");
        EXPECT_FALSE(s.timer("Timer1").enabled());
        // Twenty seconds with the timer off, and the board must still be shown.
        a.run(20);
        EXPECT_TRUE(s.isShown());  // no finale ever
    }
}

// Accents become US, UK or "other" plus the character's code, such as "frmABCabcsL_other0", so
// every name differs.
INSTANTIATE_TEST_SUITE_P(Boards, ZRule, ::testing::ValuesIn(kZCases), [](const auto& info) {
    const char a = info.param.accent;
    return std::string(info.param.board) + "_" +
           (a == 'A'   ? "US"
            : a == 'E' ? "UK"
                       : "other" + std::to_string(int(a)));
});

// ---- Again ------------------------------------------------------------------------------

TEST_F(LetterBoardTest, SpokenAgainRepeatsTheBlackLetterAndDoesNothingBeforeTheFirst) {
    // Before any letter, '-' and LblAgain play nothing and count nothing.
    Screen& s = open("frmABCabcu");
    size_t m = mark();
    a.key("frmABCabcu", '-');
    a.click("frmABCabcu", "LblAgain");
    EXPECT_TRUE(playedSince(m).empty());
    EXPECT_EQ(s.caption("Err"), "2");  // "-" is no wrong key

    // After A, B and C, Again repeats C, the black letter. The one-second wait keeps the second
    // repeat from being refused.
    type("frmABCabcu", "ABC");
    m = mark();
    a.key("frmABCabcu", '-');
    a.run(1);
    a.click("frmABCabcu", "LblAgain");
    const auto p = playedSince(m);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].path, "c:/twdemo/wv/C.wav");
    EXPECT_EQ(p[1].path, "c:/twdemo/wv/C.wav");
    EXPECT_EQ(cells(s), "++#" + QString(23, '.'));
    EXPECT_EQ(s.caption("Err"), "2");
}

// On a lit Z, '-' replays the accent's Z file, while the LblAgain hot area plays the plain Z.wav.
TEST_F(LetterBoardTest, SpokenAgainOnZKeyFollowsTheAccentHotAreaSaysThePlainZ) {
    setAccent('E');
    Screen& s = open("frmABCabcL");
    type("frmABCabcL", kAlphabetToY);
    a.key("frmABCabcL", 'z');
    const double zAt = a.now();
    a.run(0.3);
    size_t m = mark();
    a.key("frmABCabcL", '-');
    a.run(0.3);
    a.click("frmABCabcL", "LblAgain");
    auto p = playedSince(m);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].path, "c:/twdemo/wv/fze.wav");
    EXPECT_EQ(p[1].path, "c:/twdemo/wv/Z.wav");

    // Once the finale has marked Z done there is nothing to repeat.
    a.sim().runUntil(zAt + 1.5);
    EXPECT_EQ(cells(s), QString(26, '+'));
    m = mark();
    a.key("frmABCabcL", '-');
    a.click("frmABCabcL", "LblAgain");
    EXPECT_TRUE(playedSince(m).empty());
}

// On sung and melody boards, Again clears the cells and counter and hides Help. It keeps the error
// count and plays nothing.
TEST_F(LetterBoardTest, SungAndMelodyAgainStartOverKeepingTheCountAndPlayingNothing) {
    for (const char* board : {"frmABCabcsU", "frmABCabcmL"}) {
        Screen& s = open(board);
        size_t m = mark();
        a.click(board, "LblAgain");  // nothing typed: nothing changes
        EXPECT_TRUE(playedSince(m).empty());
        EXPECT_EQ(cells(s), QString(26, '.'));

        // '7' adds one error and '*' shows Help, so the check covers both.
        type(board, "AB7C*");
        const QString err = s.caption("Err");
        ASSERT_TRUE(s.shown("Help"));
        m = mark();
        a.key(board, '-');
        EXPECT_TRUE(playedSince(m).empty());
        EXPECT_EQ(cells(s), QString(26, '.'));
        EXPECT_EQ(s.caption("Bob"), "0");
        EXPECT_EQ(s.caption("Err"), err);
        EXPECT_FALSE(s.shown("Help"));
        type(board, "A");
        EXPECT_EQ(cells(s), "#" + QString(25, '.'));
        a.click(board, "LblAgain");
        EXPECT_EQ(cells(s), QString(26, '.'));
        a.key(board, 27);
        a.key("frmABC", 'e');
    }
}

// ---- finales ----------------------------------------------------------------------------

TEST_F(LetterBoardTest, SpokenFinaleMarksZAtOneSecondAndShowsTheAwardAtTwo) {
    setAccent('A');
    Screen& s = open("frmABCabcu");
    type("frmABCabcu", kAlphabetToY);
    a.key("frmABCabcu", 'Z');
    const double t0 = a.now();
    a.sim().runUntil(t0 + 0.99);
    EXPECT_EQ(cells(s), QString(25, '+') + "#");
    a.sim().runUntil(t0 + 1.0);
    EXPECT_EQ(cells(s), QString(26, '+'));
    EXPECT_EQ(s.caption("Label5"), "1");
    a.sim().runUntil(t0 + 1.99);
    EXPECT_TRUE(s.isShown());
    a.sim().runUntil(t0 + 2.0);
    EXPECT_FALSE(s.isLoaded());
    EXPECT_TRUE(a.screen("frmAward").isShown());
    // The award screen plays, waits and returns to the ABC 123 menu.
    a.sim().runUntil(t0 + 9);
    EXPECT_TRUE(a.screen("frmABC").isShown());
    // The whole spoken finale and award ran without cutting any sound.
    for (const auto& p : played()) EXPECT_NE(p.mode, "cutSound");
}

struct FinaleCase {
    const char* board;
    const char* song;
    int label7At;
    int endAt;
    // Only frmABCabcsU keeps a Help line that is shown mid-finale.
    bool helpStays;  // "*" during the finale: shown to its end, or hidden at the next tick
};

void PrintTo(const FinaleCase& c, std::ostream* os) {
    *os << c.board;
}

class Finale : public AlphabetFixture, public ::testing::WithParamInterface<FinaleCase> {
  protected:
    // The board of the case, with its song in place, typed from A to Y and then Z: the
    // finale starts.
    Screen& typeToZ(char accent, double songSeconds, int zKey) {
        const FinaleCase& c = GetParam();
        setAccent(accent);
        a.writeWav(c.song, songSeconds);
        Screen& s = open(c.board);
        type(c.board, kAlphabetToY);
        a.key(c.board, zKey);
        return s;
    }
};

const FinaleCase kFinales[] = {
    {"frmABCabcsU", "c:/twdemo/ts/abc.wav", 6, 12, true},
    {"frmABCabcsL", "c:/twdemo/ts/abc.wav", 6, 12, false},
    {"frmABCabcmU", "c:/twdemo/ts/abcplay.wav", 7, 15, false},
    {"frmABCabcmL", "c:/twdemo/ts/abcplay.wav", 7, 15, false},
};

// Z waits two seconds, then turns done as the song starts and Label6 shows. Label7 follows at
// label7At. The board leaves at endAt without cutting the 30-second song.
TEST_P(Finale, TickByTickAndTheSongPlaysOnOverTheMenu) {
    const FinaleCase& c = GetParam();
    Screen& s = typeToZ('A', 30, 'z');
    const double t0 = a.now();
    const size_t m = mark();
    a.sim().runUntil(t0 + 1.5);
    EXPECT_EQ(cells(s), QString(25, '+') + "#");
    a.key(c.board, '*');
    EXPECT_TRUE(s.shown("Help"));
    a.sim().runUntil(t0 + 2);
    EXPECT_EQ(cells(s), QString(26, '+'));
    EXPECT_TRUE(s.shown("Label6"));
    EXPECT_FALSE(s.shown("Label7"));
    EXPECT_EQ(s.shown("Help"), c.helpStays);
    auto p = playedSince(m);
    // The '*' pressed at 1.5 s plays the help prompt first, so the song is the second sound.
    ASSERT_EQ(p.size(), 2u);  // the help prompt, then the song
    EXPECT_EQ(p[1].path, c.song);
    EXPECT_EQ(p[1].result, "started");
    EXPECT_DOUBLE_EQ(p[1].time, t0 + 2);

    a.sim().runUntil(t0 + c.label7At - 0.01);
    EXPECT_FALSE(s.shown("Label7"));
    a.sim().runUntil(t0 + c.label7At);
    EXPECT_TRUE(s.shown("Label7"));
    a.sim().runUntil(t0 + c.endAt - 0.01);
    EXPECT_TRUE(s.isShown());
    // Label5 counts the finale's seconds. For the sung boards it reads 11 just before their
    // 12-second end.
    EXPECT_EQ(s.caption("Label5"), QString::number(c.endAt - 1));
    a.sim().runUntil(t0 + c.endAt);
    EXPECT_FALSE(s.isLoaded());
    EXPECT_TRUE(a.screen("frmABC").isShown());
    EXPECT_TRUE(a.sim().audio().busy());  // no cutSound on the way out
    EXPECT_EQ(playedSince(m).size(), 2u);
}

// '-' in the finale clears the board and stops the timer, but the 20-second song started at 2 s
// plays on until t0 + 22.
TEST_P(Finale, AgainDuringTheFinaleStopsItAndTheSongGoesOn) {
    const FinaleCase& c = GetParam();
    Screen& s = typeToZ('E', 20, 'Z');
    const double t0 = a.now();
    a.sim().runUntil(t0 + 8);
    a.key(c.board, '-');
    EXPECT_EQ(cells(s), QString(26, '.'));
    EXPECT_EQ(s.caption("Label5"), "0");
    EXPECT_FALSE(s.timer("Timer1").enabled());
    a.sim().runUntil(t0 + 17);
    EXPECT_TRUE(s.isShown());  // no more ticks
    EXPECT_TRUE(s.shown("Label6"));
    // Label7 was already shown, since 8 s is past label7At (6 or 7).
    EXPECT_EQ(s.shown("Label7"), true);
    // This 'a' is refused because the song still plays, so A does not light.
    a.key(c.board, 'a');  // the song still plays
    EXPECT_EQ(cells(s), QString(26, '.'));
    a.sim().runUntil(t0 + 22.5);
    a.key(c.board, 'a');
    EXPECT_EQ(cells(s), "#" + QString(25, '.'));
}

INSTANTIATE_TEST_SUITE_P(Boards, Finale, ::testing::ValuesIn(kFinales),
                         [](const auto& info) { return std::string(info.param.board); });

// Once Z is accepted, every key plays Ouch (the count-1 voice) and the count stays at 1.
TEST_F(LetterBoardTest, AfterZEveryKeyGetsTheFirstVoiceAndNothingIsCounted) {
    setAccent('E');
    a.writeWav("c:\\twdemo\\ts\\abc.wav", 5);
    Screen& s = open("frmABCabcsL");
    type("frmABCabcsL", kAlphabetToY);
    a.key("frmABCabcsL", 'z');
    a.run(0.5);
    for (int ch : {'5', 'a', 'q'}) {
        const size_t m = mark();
        a.key("frmABCabcsL", ch);
        ASSERT_EQ(playedSince(m).size(), 1u);
        EXPECT_EQ(playedSince(m)[0].path, "c:/twdemo/wv/Ouch.wav");
        EXPECT_EQ(s.caption("Err"), "1");
        a.run(0.3);
    }
    // About 2.9 s after Z, the 5-second song started at 2 s is playing, so the voice is refused.
    a.run(1.5);  // the song plays now: the voice is refused, still nothing counted
    a.key("frmABCabcsL", 'k');
    EXPECT_EQ(played().back().result, "refused");
    EXPECT_EQ(s.caption("Err"), "1");
}

// ---- without the word folder --------------------------------------------------------------

TEST_F(LetterBoardTest, WithoutTheWordFolderSpokenAndSungKeysOnlyResetTheCount) {
    // Without the word folder, every key on the spoken and sung boards, Esc included, only resets
    // the count to 1. The melody board reads no file and works as usual.
    removeWordFolder();
    for (const char* board : {"frmABCabcu", "frmABCabcsU"}) {
        Screen& s = open(board);
        const size_t m = mark();
        for (int ch : {int('a'), int('*'), int('+'), 27}) {
            // Setting 6 before each key makes the reset to 1 visible each time.
            s.setCaption("Err", "6");
            a.key(board, ch);
            EXPECT_EQ(s.caption("Err"), "1");
        }
        EXPECT_TRUE(s.isShown());
        EXPECT_TRUE(playedSince(m).empty());
        EXPECT_EQ(cells(s), QString(26, '.'));
        EXPECT_FALSE(s.shown("Help"));
        // The hot areas read no file.
        a.click(board, "lblHelp");
        EXPECT_TRUE(s.shown("Help"));
        a.click(board, "Label1");
        EXPECT_TRUE(a.screen("frmABC").isShown());
        a.key("frmABC", 'e');
    }
    Screen& melody = open("frmABCabcmU");
    type("frmABCabcmU", "AB");
    EXPECT_EQ(cells(melody), "+#" + QString(24, '.'));
    a.key("frmABCabcmU", 27);
    EXPECT_TRUE(a.screen("frmABC").isShown());
}

// ---- the design in the three editions ---------------------------------------------------

TEST(LetterBoardDesign, CellsHotAreasAndCaptionsFitTheirPlacesInEveryEdition) {
    // Checks each board design in each edition. The cells must fit the window and their captions,
    // overlapping neighbours by at most a pixel. Help and the song captions must clear the cells.
    // Each hot area must lie on its painted button, clear of the case box, the cells and the other
    // hot areas.
    for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
        const QRect window(QPoint(0, 0), windowPixels(e));
        for (const BoardRow& row : letterBoardRows()) {
            const ScreenDesign d = letterBoardDesign(
                row.name, row.upper, row.kind != AlphabetKind::Spoken, row.errDesign);
            auto rect = [&](const QString& n) { return toPixels(placeFor(d.label(n)->place, e)); };
            const std::string where = std::string(row.name) + " edition " + std::to_string(int(e));
            std::vector<QRect> cellRects;
            for (int i = 0; i < kLetters; ++i) {
                const LabelDef* l = d.label(cellName(i));
                const QRect r = rect(l->name);
                EXPECT_TRUE(window.contains(r)) << where;
                const QFontMetrics fm(makeFont(valueFor(l->font, e)));
                EXPECT_LE(fm.horizontalAdvance(valueFor(l->caption, e)), r.width()) << where;
                EXPECT_LE(fm.capHeight(), r.height()) << where;
                for (const QRect& other : cellRects)  // neighbours touch, at most a pixel over
                    EXPECT_LE(r.intersected(other).width(), 1) << where << " " << i;
                cellRects.push_back(r);
            }
            QStringList lines{"Help"};
            if (row.kind != AlphabetKind::Spoken)
                lines << "Label6"
                      << "Label7";
            for (const QString& n : lines) {
                const LabelDef* l = d.label(n);
                const QRect r = rect(n);
                EXPECT_TRUE(window.contains(r)) << where;
                const QFontMetrics fm(makeFont(valueFor(l->font, e)));
                EXPECT_LE(fm.horizontalAdvance(valueFor(l->caption, e)), r.width())
                    << where << " " << n.toStdString();
                for (const QRect& c : cellRects)
                    EXPECT_FALSE(r.intersects(c)) << where << " " << n.toStdString();
            }
            if (lines.size() == 3) {
                // Label6 and Label7 are stacked one under the other and may share at most a pixel
                // row.
                EXPECT_LE(rect("Label6").intersected(rect("Label7")).height(), 1)
                    << where;  // one under the other
            }
            const QStringList hot{"lblHelp", "LblAgain", "Label3", "Label1", "Label4"};
            // The painted buttons are listed in the same order as hot, so painted[i] is the button
            // under hot[i].
            const BoardButton painted[] = {BoardButton::Help, BoardButton::Again,
                                           BoardButton::CaseSwitch, BoardButton::Exit,
                                           BoardButton::Auto};
            const QRect caseBox = toPixels(placeFor(boardButtonPlace(BoardButton::CaseBox), e));
            for (int i = 0; i < hot.size(); ++i) {
                const QRect r = rect(hot[i]);
                // Each click area lies on its painted button, clear of the case box and the cells.
                EXPECT_TRUE(toPixels(placeFor(boardButtonPlace(painted[i]), e)).contains(r))
                    << where;
                EXPECT_FALSE(r.intersects(caseBox)) << where;
                for (const QRect& c : cellRects) EXPECT_FALSE(r.intersects(c)) << where;
                for (int j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(rect(hot[j]))) << where;
            }
        }
    }
}

}  // namespace
}  // namespace bs::test
