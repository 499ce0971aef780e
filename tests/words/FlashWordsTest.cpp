// Flash words: the menu's case and mode, the automatic shows' schedule at each speed, the
// restart and the end, the manual shows' steps and ends, lower case, and words whose media
// are missing or whose names are no plain names.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "WordsFixture.h"
#include "layouts/SpeedSelector.h"
#include "layouts/WordDesigns.h"
#include "words/FlashWords.h"
#include "words/WordLists.h"

namespace bs::test {
namespace {

using namespace flashCtl;

const QString kA = "frmWordsA";
const QString kAc = "frmWordsAc";
const QString kM = "frmWordsM";
const QString kMc = "frmWordsMc";

class FlashFixture : public WordsFixture {
  protected:
    // Through the main menu, the picker (key of the database), the case and the mode.
    double open(int database, int caseKey, int modeKey) {
        app.key("frmMain", 'W');
        app.key("frmWordsDatbase", database);
        app.key("frmWords", caseKey);
        app.key("frmWords", modeKey);
        return app.now();
    }
    QString bigWord(const QString& s) { return caption(s, kBigWord); }
    // The times at which the recording of a word was asked for, and with what result.
    std::vector<Heard> heardOf(const QString& word, size_t mark = 0) {
        std::vector<Heard> out;
        for (const Heard& h : app.heardSince(mark))
            if (h.path == recordingOf(word)) out.push_back(h);
        return out;
    }
    double loadedAt(const QString& screen) {
        for (const auto& e : app.trace().named("load"))
            if (e[1] == screen) return e.time;
        return -1;
    }
    FlashShow& show(const QString& s) { return *app.app().get<FlashShow>(s); }
};

// ---- the menu ------------------------------------------------------------------------

TEST_F(FlashFixture, TheMenuOpensAShowOnlyOnceACaseIsChosen) {
    app.key("frmMain", 'W');
    app.key("frmWordsDatbase", '1');
    ASSERT_EQ(app.shownScreens(), QStringList{"frmWords"});
    EXPECT_TRUE(shown("frmWords", flashMenuCtl::kCover));
    for (int ch : {int('A'), int('a'), int('M'), int('m'), int('x'), 13}) app.key("frmWords", ch);
    app.click("frmWords", flashMenuCtl::kAuto);
    app.click("frmWords", flashMenuCtl::kManual);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmWords"});
    EXPECT_EQ(caption("frmWords", flashMenuCtl::kCaseMode), "0");
}

TEST_F(FlashFixture, EachCaseAndModeOpensItsShowWithItsTimerRunning) {
    struct Row {
        int caseKey;  // or 0: the hot area
        const char* caseArea;
        int modeKey;
        const char* modeArea;
        const char* show;
    };
    const Row rows[] = {
        {'U', nullptr, 'A', nullptr, "frmWordsA"},  {'u', nullptr, 'a', nullptr, "frmWordsA"},
        {'L', nullptr, 'A', nullptr, "frmWordsAc"}, {'l', nullptr, 'm', nullptr, "frmWordsMc"},
        {'U', nullptr, 'M', nullptr, "frmWordsM"},  {0, "LblWord", 0, "Label4", "frmWordsM"},
        {0, "LblPage", 0, "Label3", "frmWordsAc"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.show);
        app.key("frmMain", 'W');
        app.key("frmWordsDatbase", '2');
        if (r.caseKey)
            app.key("frmWords", r.caseKey);
        else
            app.click("frmWords", r.caseArea);
        EXPECT_FALSE(shown("frmWords", flashMenuCtl::kCover));
        if (r.modeKey)
            app.key("frmWords", r.modeKey);
        else
            app.click("frmWords", r.modeArea);
        EXPECT_EQ(app.shownScreens(), QStringList{r.show});
        EXPECT_FALSE(screen("frmWords").isLoaded());
        EXPECT_TRUE(screen(r.show).timer(kTimer).enabled());
        EXPECT_EQ(caption(r.show, kTag), "   DATABASE  2");
        app.key(r.show, 27);
        ASSERT_EQ(app.shownScreens(), QStringList{"frmMain"});
    }
}

TEST_F(FlashFixture, ExitLeavesTheMenuAfterCuttingTheSound) {
    for (int how : {int('E'), int('e'), 27, 0}) {
        app.key("frmMain", 'W');
        app.key("frmWordsDatbase", '1');
        const size_t m = app.soundMark();
        if (how)
            app.key("frmWords", how);
        else
            app.click("frmWords", flashMenuCtl::kQuit);
        EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
        ASSERT_EQ(app.soundLinesSince(m).size(), 1);
        EXPECT_TRUE(app.soundLinesSince(m)[0].startsWith("cutSound"));
    }
}

// ---- automatic shows -----------------------------------------------------------------

TEST_F(FlashFixture, AtNormalAWordComesEverySixSecondsSaidTwice) {
    setList(wordfile::kDatabase1, {"CAT", "DOG", "HEN"});
    const double t0 = open('1', 'U', 'A');
    app.run(0.15);
    EXPECT_EQ(bigWord(kA), "   CAT   ");
    EXPECT_TRUE(shown(kA, kBigWord));
    // No indicator before the first next word in this edition.
    EXPECT_TRUE(shown(kA, speedCtl::choice(0)));
    EXPECT_FALSE(shown(kA, speedCtl::indicator(0)));
    app.run(6);
    const auto cat = heardOf("CAT"), dog = heardOf("DOG");
    ASSERT_EQ(cat.size(), 2u);
    EXPECT_NEAR(cat[0].time - t0, 0.1, 1e-6);  // the first tick
    EXPECT_NEAR(cat[1].time - cat[0].time, 2.9, 1e-6);
    ASSERT_EQ(dog.size(), 1u);
    EXPECT_NEAR(dog[0].time - cat[1].time, 3.0, 1e-6);
    EXPECT_EQ(bigWord(kA), "   DOG   ");
    EXPECT_TRUE(shown(kA, speedCtl::indicator(0)));
    // Words Only: no picture at any time.
    EXPECT_TRUE(app.trace().named("picture").empty());
    EXPECT_EQ(show(kA).wordsShown(), 2);
}

TEST_F(FlashFixture, AtSlow3AWordStaysTwelveSeconds) {
    setList(wordfile::kDatabase1, {"CAT", "DOG", "HEN", "PIG"});
    const double t0 = open('1', 'U', 'A');
    app.click(kA, speedCtl::choice(3));
    app.run(40);
    const double cat = heardOf("CAT")[0].time, dog = heardOf("DOG")[0].time;
    const double hen = heardOf("HEN")[0].time, pig = heardOf("PIG")[0].time;
    EXPECT_NEAR(cat - t0, 0.1, 1e-6);
    EXPECT_NEAR(dog - t0, 12.0, 1e-6);  // step C at 6 s, then the 6 s pause
    // Give or take the ticks that fall due in the pause.
    EXPECT_NEAR(hen - dog, 12.0, 0.25);
    EXPECT_NEAR(pig - hen, 12.0, 0.25);
    EXPECT_EQ(show(kA).speedMode(), 3);
}

TEST_F(FlashFixture, EscDuringThePauseIsHandledAfterTheNextWordIsOut) {
    setList(wordfile::kDatabase1, {"CAT", "DOG"});
    const double t0 = open('1', 'U', 'A');
    app.click(kA, speedCtl::choice(3));
    app.keyAt(t0 + 8, kA, 27);  // in the pause of the first step C
    app.run(t0 + 15 - app.now());
    const auto dog = heardOf("DOG");
    ASSERT_EQ(dog.size(), 1u);
    EXPECT_NEAR(dog[0].time - t0, 12.0, 1e-6);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
    const auto unloads = app.trace().named("unload");
    ASSERT_FALSE(unloads.empty());
    EXPECT_EQ(unloads.back()[1], kA);
    EXPECT_NEAR(unloads.back().time - t0, 12.0, 0.01);
}

TEST_F(FlashFixture, AOneWordListInvitesToDownloadMoreAfterSixSeconds) {
    // Database 2 as the first run leaves it.
    setList(wordfile::kDatabase2, {"CLOWN"});
    const double t0 = open('2', 'U', 'A');
    app.run(10);
    EXPECT_EQ(heardOf("CLOWN").size(), 2u);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmspellEn"});
    EXPECT_NEAR(loadedAt("frmspellEn") - t0, 6.0, 0.01);
    EXPECT_EQ(app.sounds().back()[1], "cutSound");
}

TEST_F(FlashFixture, TheWordInRecord999IsNeverShown) {
    for (const QStringList& first : {QStringList{"CAT"}, QStringList{}}) {
        SCOPED_TRACE(first.size());
        QByteArray list = wordFile(first);
        const WordRecord last = WordRecord::withWord("LAST");
        list.replace(998 * kRecordBytes, kRecordBytes, QByteArray(last.bytes.data(), kRecordBytes));
        setList(wordfile::kDatabase1, first);
        app.writeFile(wordfile::kDatabase1, list);
        app.writeWav(recordingOf("LAST"), 1.0);
        for (int mode : {int('A'), int('M')}) {
            open('1', 'U', mode);
            app.run(7);
            if (mode == 'M') app.key(kM, 13);
            app.run(0.2);
            EXPECT_TRUE(heardOf("LAST").empty());
            EXPECT_EQ(app.shownScreens(),
                      QStringList{mode == 'A' || first.isEmpty() ? "frmspellEn" : "frmMain"});
            app.key(app.shownScreens().value(0), 27);
        }
    }
}

TEST_F(FlashFixture, MoreThanTenWordsShownStartTheListAgain) {
    setList(wordfile::kDatabase1, numberedWords(11));
    const double t0 = open('1', 'U', 'A');
    app.run(70);
    const auto first = heardOf("W1");
    ASSERT_GE(first.size(), 3u);  // shown, said again, and shown again after the restart
    EXPECT_NEAR(first[2].time - t0, 66.1, 1e-6);
    EXPECT_EQ(app.shownScreens(), QStringList{kA});
    EXPECT_LT(loadedAt("frmspellEn"), 0);
}

TEST_F(FlashFixture, TheCountOfWordsShownLastsTheRun) {
    setList(wordfile::kDatabase1, numberedWords(8));
    open('1', 'U', 'A');
    app.run(45);  // eight words out, the end not yet reached
    EXPECT_EQ(show(kA).wordsShown(), 8);
    app.key(kA, 27);
    setList(wordfile::kDatabase1, numberedWords(5));
    const double t0 = open('1', 'U', 'A');
    app.run(35);
    // 13 words shown: the short list starts again instead of ending.
    EXPECT_EQ(show(kA).wordsShown(), 14);
    EXPECT_EQ(app.shownScreens(), QStringList{kA});
    const auto w1 = heardOf("W1");
    EXPECT_TRUE(std::any_of(w1.begin(), w1.end(),
                            [&](const Heard& h) { return std::abs(h.time - t0 - 30.1) < 1e-6; }));
}

TEST_F(FlashFixture, LowerCaseShowsTheStoredWordLowerCasedAndUsesItsFiles) {
    setList(wordfile::kDatabase1, {"CLOWN", QString::fromUtf8("ÉCOLE")});
    app.writeFile("c:\\twdemo\\av\\CLOWN.jpg", "not a picture");
    open('1', 'L', 'A');
    app.click(kAc, kWithPictures);
    app.run(0.15);
    EXPECT_EQ(bigWord(kAc), "   clown   ");
    EXPECT_EQ(caption(kAc, kHolder), "CLOWN");
    app.run(3);
    EXPECT_EQ(caption(kAc, kUnderWord), "   clown   ");
    const auto pictures = app.trace().named("picture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0][2], "c:\\twdemo\\av\\CLOWN.jpg");
    app.run(3);
    EXPECT_EQ(bigWord(kAc), QString::fromUtf8("   école   "));
    EXPECT_EQ(heardOf("CLOWN").size(), 2u);
}

TEST(LowerCp1252, LowersWhatThePlatformLowersAndNothingElse) {
    const std::pair<const char*, const char*> rows[] = {
        {"CLOWN", "clown"},
        {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ", "àáâãäåæçèéêëìíîï"},
        {"ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞ", "ðñòóôõö×øùúûüýþ"},  // not the multiplication sign
        {"ŠŒŽŸ", "šœžÿ"},
        {"ß ÿ 1-2 'Q'", "ß ÿ 1-2 'q'"},
        {"IZMIR", "izmir"},  // the same whatever the locale
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(lowerCp1252(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(FlashFixture, WordsAndPicturesShowsThePictureWithTheWordUnderIt) {
    setList(wordfile::kDatabase1, {"CAT", "DOG"});
    const double t0 = open('1', 'U', 'A');
    app.click(kA, kWithPictures);
    EXPECT_TRUE(shown(kA, kWithPicturesOn));
    EXPECT_FALSE(shown(kA, kWithPictures));
    EXPECT_TRUE(shown(kA, kWordsOnly));
    EXPECT_FALSE(shown(kA, kWordsOnlyOn));
    app.run(3.05);
    EXPECT_TRUE(shown(kA, kPicture));
    EXPECT_FALSE(shown(kA, kBigWord));
    EXPECT_EQ(caption(kA, kUnderWord), "   CAT   ");
    // A missing picture: the frame stays empty, the word stands under it.
    EXPECT_FALSE(app.sim().drive().exists("c:\\twdemo\\av\\CAT.jpg"));
    app.run(3);
    EXPECT_FALSE(shown(kA, kPicture));
    EXPECT_FALSE(shown(kA, kUnderWord));
    EXPECT_EQ(bigWord(kA), "   DOG   ");
    const auto pictures = app.trace().named("picture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0].time - t0, 3.0, 1e-6);
}

TEST_F(FlashFixture, APictureIsDecodedByItsContentWhateverItsName) {
    // BMP and GIF stored under ".jpg", and a file that is no picture at all.
    setList(wordfile::kDatabase1, {"CAT", "DOG", "HEN"});
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(app.host("c:\\twdemo\\av\\CAT.jpg"), "BMP"));
    ASSERT_TRUE(img.save(app.host("c:\\twdemo\\av\\DOG.jpg"), "GIF") ||
                img.save(app.host("c:\\twdemo\\av\\DOG.jpg"), "PNG"));
    app.writeFile("c:\\twdemo\\av\\HEN.jpg", "GIF89a but nothing more");
    open('1', 'U', 'M');
    app.click(kM, kWithPictures);
    app.run(1.2);
    for (const auto& [word, decoded] :
         {std::pair{"CAT", true}, std::pair{"DOG", true}, std::pair{"HEN", false}}) {
        SCOPED_TRACE(word);
        app.key(kM, 13);  // the picture
        EXPECT_TRUE(shown(kM, kPicture));
        EXPECT_EQ(screen(kM).picture(kPicture).isEmpty(), !decoded);
        EXPECT_EQ(caption(kM, kUnderWord), QString("   %1   ").arg(word));
        app.run(1.2);
        app.key(kM, 13);  // the next word
        app.run(1.2);
    }
}

TEST_F(FlashFixture, ARefusedStepIsTriedAgainAtTheNextTick) {
    // The word's recording outlasts step B: the repeat is refused until it has ended.
    setList(wordfile::kDatabase1, {"CAT", "DOG"}, 5.0);
    app.writeWav("c:\\twdemo\\wv\\long.wav", 2.0);
    const double t0 = open('1', 'U', 'A');
    app.click(kA, kWithPictures);
    // Another sound plays as the show opens: the first word waits for it.
    app.app().sound().playIfFree("c:\\twdemo\\wv\\long.wav");
    app.run(10);
    const auto cat = heardOf("CAT");
    const auto firstStarted =
        std::find_if(cat.begin(), cat.end(), [](const Heard& h) { return h.result == "started"; });
    ASSERT_NE(firstStarted, cat.end());
    EXPECT_EQ(cat.front().result, "refused");
    EXPECT_NEAR(firstStarted->time - t0, 2.0, 1e-6);  // the first tick once it has ended
    // Step B falls due 2.9 s later, while the word still sounds; it comes when it ends.
    const auto again = std::find_if(firstStarted + 1, cat.end(),
                                    [](const Heard& h) { return h.result == "started"; });
    ASSERT_NE(again, cat.end());
    EXPECT_NEAR(again->time - firstStarted->time, 5.0, 0.11);
    EXPECT_EQ(caption(kA, kUnderWord), "   CAT   ");
    EXPECT_TRUE(shown(kA, kPicture));
}

TEST_F(FlashFixture, ARefusedNextWordIsTriedAgainAtTheNextTickWithoutAnotherPause) {
    // The word outlasts its step B and the next step C with its 6 s pause: the word is then
    // shown again (its step B was refused) as soon as its recording has ended.
    setList(wordfile::kDatabase1, {"CAT", "DOG"});
    app.writeWav(recordingOf("CAT"), 12.5);
    const double t0 = open('1', 'U', 'A');
    app.click(kA, speedCtl::choice(3));
    app.run(14);
    const auto cat = heardOf("CAT");
    ASSERT_GE(cat.size(), 4u);
    EXPECT_EQ(cat[0].result, "started");
    EXPECT_EQ(cat[1].result, "refused");  // step B
    EXPECT_EQ(cat[2].result, "refused");  // step C, after its pause
    EXPECT_NEAR(cat[2].time - t0, 12.0, 1e-6);
    // Then once a tick until the recording ends at 12.6 s.
    const auto again = std::find_if(cat.begin() + 2, cat.end(),
                                    [](const Heard& h) { return h.result == "started"; });
    ASSERT_NE(again, cat.end());
    EXPECT_GE(again->time - t0, 12.6 - 1e-6);
    EXPECT_LE(again->time - t0, 12.7 + 1e-6);
    EXPECT_EQ(show(kA).wordsShown(), 2);
    EXPECT_EQ(bigWord(kA), "   CAT   ");
}

TEST_F(FlashFixture, SmallerEditionsShowNormalLitAndTheWordHolder) {
    for (Edition e : {Edition::E1024, Edition::E800}) {
        SimOptions o;
        o.edition = e;
        SimApp small(o);
        small.writeFile(wordfile::kDatabase2, wordFile({"CLOWN"}));
        small.start();
        small.key("frmMain", 'W');
        small.key("frmWordsDatbase", '2');
        small.key("frmWords", 'U');
        small.key("frmWords", 'A');
        Screen& s = small.screen(kA);
        EXPECT_TRUE(s.shown(speedCtl::indicator(0)));
        EXPECT_FALSE(s.shown(speedCtl::choice(0)));
        EXPECT_TRUE(s.shown(kHolder));
        small.run(0.15);
        EXPECT_EQ(s.caption(kHolder), "CLOWN");
    }
}

// ---- words that are no plain names, missing media ------------------------------------

TEST_F(FlashFixture, AWordWithoutARecordingIsShownWithTheDefaultSound) {
    setList(wordfile::kDatabase1, {"CAT", "DOG", "HEN"});
    QFile::remove(app.host(recordingOf("DOG")));
    open('1', 'U', 'A');
    app.run(6.05);
    EXPECT_EQ(bigWord(kA), "   DOG   ");
    const auto dog = heardOf("DOG");
    ASSERT_EQ(dog.size(), 1u);
    EXPECT_EQ(dog[0].result, "started");
    for (const auto& e : app.sounds())
        if (e[2] == recordingOf("DOG")) {
            EXPECT_EQ(e.fields.value(4), "missing");
        }
    app.run(6);
    EXPECT_EQ(bigWord(kA), "   HEN   ");
}

TEST_F(FlashFixture, AWordThatIsNoPlainNameIsShownWithoutMediaAndNoPathIsBuilt) {
    const QStringList words{"..", "a/b", "a\\b", "C:X", "CAT"};
    setList(wordfile::kDatabase1, words, 0.2);
    open('1', 'U', 'A');
    app.click(kA, kWithPictures);
    app.run(5 * 6 + 1);
    QStringList shownWords;
    for (const auto& e : app.trace().named("sound"))
        if (e[1] == "playIfFree") shownWords << e[2];
    // Each word sounds as a missing recording: the request names no file at all.
    for (const Heard& h : app.heardSince(0)) {
        if (h.mode != "playIfFree") continue;
        EXPECT_TRUE(h.path.isEmpty() || h.path == recordingOf("CAT")) << h.path.toStdString();
    }
    for (const auto& e : app.trace().named("picture"))
        EXPECT_TRUE(e[2].isEmpty() || e[2] == "c:\\twdemo\\av\\CAT.jpg") << e[2].toStdString();
    // What reached the audio output lies in the media folder or is no file.
    const QString av = app.host("c:\\twdemo\\av");
    for (const QString& p : app.sim().simAudio().started)
        EXPECT_TRUE(p.isEmpty() || p.startsWith(av) || p.contains("/twdemo/wv/"))
            << p.toStdString();
    EXPECT_EQ(show(kA).wordsShown(), 5);
}

// ---- manual shows --------------------------------------------------------------------

TEST_F(FlashFixture, EnterAndAClickOnTheStageStepButClicksOnWordOrPictureDoNot) {
    setList(wordfile::kDatabase1, {"CAT", "DOG", "HEN", "PIG"});
    open('1', 'U', 'M');
    app.run(0.15);
    EXPECT_EQ(bigWord(kM), "   CAT   ");
    app.run(5);  // only the first tick shows a word
    EXPECT_EQ(bigWord(kM), "   CAT   ");
    app.key(kM, 13);
    EXPECT_EQ(bigWord(kM), "   DOG   ");
    app.run(1.1);
    app.click(kM, kStage);
    EXPECT_EQ(bigWord(kM), "   HEN   ");
    app.run(1.1);
    for (const QString& l : {kBigWord, kTag, kHolder, kWordsOnlyOn}) app.click(kM, l);
    for (int ch : {int(' '), int('a'), int('+')}) app.key(kM, ch);
    EXPECT_EQ(bigWord(kM), "   HEN   ");
    // Words and Pictures: the step shows the picture; clicks on it or the word under it
    // are no steps.
    app.click(kM, kWithPictures);
    app.key(kM, 13);
    EXPECT_TRUE(shown(kM, kPicture));
    EXPECT_EQ(caption(kM, kUnderWord), "   HEN   ");
    app.run(1.1);
    app.click(kM, kPicture);
    app.click(kM, kUnderWord);
    EXPECT_TRUE(shown(kM, kPicture));
    app.click(kM, kStage);
    EXPECT_EQ(bigWord(kM), "   PIG   ");
    EXPECT_FALSE(shown(kM, kPicture));
}

TEST_F(FlashFixture, WordsOnlyEndsAtTheMainMenuAtTheTickAfterTheEnd) {
    setList(wordfile::kDatabase1, {"CAT", "DOG"});
    open('1', 'U', 'M');
    app.run(1.2);
    app.key(kM, 13);
    app.run(1.2);
    app.key(kM, 13);  // the end: the last word moves under the picture
    EXPECT_EQ(caption(kM, kUnderWord), "   DOG   ");
    EXPECT_TRUE(shown(kM, kUnderWord));
    app.key(kM, 13);  // a step before the tick reads nothing after record 999
    app.run(0.1);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
    EXPECT_LT(loadedAt("frmspellEn"), 0);
}

TEST_F(FlashFixture, WordsAndPicturesEndsByTheCountOfWordsShown) {
    struct Row {
        int words;
        int stepsAfterLastPicture;
        const char* endsAt;
    };
    for (const Row& r : {Row{1, 1, "frmspellEn"}, Row{22, 2, "frmMain"}}) {
        SCOPED_TRACE(r.words);
        SimApp fresh;
        fresh.writeFile(wordfile::kDatabase2, wordFile({"CLOWN"}));
        const QStringList words = numberedWords(r.words);
        fresh.writeFile(wordfile::kDatabase1, wordFile(words));
        for (const QString& w : words) fresh.writeWav(recordingOf(w), 0.2);
        fresh.start();
        fresh.key("frmMain", 'W');
        fresh.key("frmWordsDatbase", '1');
        fresh.key("frmWords", 'L');
        fresh.key("frmWords", 'M');
        fresh.click(kMc, kWithPictures);
        fresh.run(0.5);
        Screen& s = fresh.screen(kMc);
        // Two steps a word: its picture, then the next word.
        for (int i = 1; i < 2 * r.words; ++i) {
            fresh.key(kMc, 13);
            fresh.run(0.5);
        }
        ASSERT_EQ(s.caption(kUnderWord), "   " + words.last().toLower() + "   ");
        for (int i = 0; i < r.stepsAfterLastPicture; ++i) {
            EXPECT_TRUE(fresh.screen(kMc).isLoaded()) << i;
            fresh.key(kMc, 13);
            fresh.run(0.5);
        }
        EXPECT_EQ(fresh.shownScreens(), QStringList{r.endsAt});
    }
}

TEST_F(FlashFixture, AManualShowsRefusedFirstWordComesOnceTheSoundIsFree) {
    setList(wordfile::kDatabase1, {"CAT", "DOG"});
    app.writeWav("c:\\twdemo\\wv\\long.wav", 2.0);
    const double t0 = open('1', 'U', 'M');
    app.click(kM, kWithPictures);
    app.app().sound().playIfFree("c:\\twdemo\\wv\\long.wav");
    app.run(3);
    EXPECT_EQ(bigWord(kM), "   CAT   ");
    const auto cat = heardOf("CAT");
    ASSERT_FALSE(cat.empty());
    EXPECT_EQ(cat.back().result, "started");
    EXPECT_NEAR(cat.back().time - t0, 2.0, 1e-6);
}

TEST_F(FlashFixture, AStepBeforeTheFirstWordIsOutDoesNotStopTheShow) {
    // Enter pressed as the show opens, before its first tick has read a word.
    setList(wordfile::kDatabase1, {"CAT", "DOG"});
    for (const auto& [caseKey, s] : {std::pair{int('U'), kM}, std::pair{int('L'), kMc}}) {
        SCOPED_TRACE(s.toStdString());
        open('1', caseKey, 'M');
        app.key(s, 13);
        app.click(s, kStage);
        app.run(0.15);
        EXPECT_TRUE(shown(s, kBigWord));
        EXPECT_EQ(caption(s, kHolder), "CAT");
        app.run(1.1);
        app.key(s, 13);
        EXPECT_EQ(caption(s, kHolder), "DOG");
        app.key(s, 27);
    }
}

TEST_F(FlashFixture, EscAndExitLeaveTheShowsAfterCuttingTheSound) {
    setList(wordfile::kDatabase1, {"CAT"});
    for (const auto& [mode, how] : {std::pair{int('A'), 27}, std::pair{int('A'), 0},
                                    std::pair{int('M'), 27}, std::pair{int('M'), 0}}) {
        const QString s = mode == 'A' ? kA : kM;
        open('1', 'U', mode);
        app.run(0.15);
        const size_t m = app.soundMark();
        if (how)
            app.key(s, how);
        else
            app.click(s, kExit);
        EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
        ASSERT_FALSE(app.soundLinesSince(m).isEmpty());
        EXPECT_TRUE(app.soundLinesSince(m).first().startsWith("cutSound"));
    }
}

TEST_F(FlashFixture, AnEmptyListInvitesToDownloadWords) {
    app.writeFile(wordfile::kMyDatabase, wordFile({}));
    const double t0 = open('M', 'U', 'A');
    app.run(4);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmspellEn"});
    EXPECT_NEAR(loadedAt("frmspellEn") - t0, 3.0, 0.01);
    EXPECT_FALSE(shown("frmspellEn", "nointernet"));
}

}  // namespace
}  // namespace bs::test
