// The spelling screen's word video and picture: where the video plays, how long the praise
// sequence waits for it, and what a missing or broken clip or picture does.

#include <QThreadPool>

#include "SpellFixture.h"
#include "support/Avi.h"
#include "words/SpellWords.h"

namespace bs::test {
namespace {

using namespace spellCtl;

QByteArray jpeg() {
    return jpegFrame({40, 30}, Qt::red);
}

class SpellVideo : public SpellFixture {
  protected:
    void SetUp() override {
        SpellFixture::SetUp();
        voices();
        writeDatabase(wordfile::kDatabase1, QStringList{"CAT", "DOG"} + wordsOf(28));
        for (const char* w : {"CAT", "DOG"}) {
            wordRecording(w, 1.0);
            a.writeFile(QString("c:\\twdemo\\av\\%1.jpg").arg(w), jpeg());
        }
        open(1);
        a.run(2);
    }
    QString clip(const QString& w) { return a.host("c:\\twdemo\\av\\" + w + ".avi"); }
    // Types c, a, t; returns the time of the last key (the praise's ticks follow it).
    double spellCat() {
        type("ca", 1);
        key('t');
        return a.now();
    }
    // When DOG, the next word, is said after the last key of CAT.
    double nextWordAfter(double t) {
        for (const Heard& h : heardSince(0))
            if (h.path == "c:\\twdemo\\av\\DOG.wav" && h.time > t) return h.time - t;
        return -1;
    }
};

TEST_F(SpellVideo, ClipStartsAtTickThreeInItsRectangleAndIsSeenToItsEnd) {
    a.writeFile("c:\\twdemo\\av\\CAT.avi", mjpegAvi(54, 100000));  // 5.4 s
    FrmSpell& s = spell();
    const double t = spellCat();
    a.run(2.5);
    EXPECT_FALSE(shown(kPlayer));
    EXPECT_TRUE(shown(kHideQuit));
    EXPECT_FALSE(shown(kLeave));
    a.run(1);  // tick 3
    EXPECT_TRUE(shown(kPlayer));
    EXPECT_FALSE(shown(kPicture));
    EXPECT_EQ(s.overlayState(), 3);
    EXPECT_EQ(screen().player(kPlayer).widget()->geometry(),
              QRect(368, 248, 541, 424));  // 5520,3720, 8115x6360 twips
    EXPECT_TRUE(shown(kHideChoose));
    EXPECT_TRUE(shown(kUpperCopy));
    EXPECT_FALSE(shown(kUpper));
    EXPECT_TRUE(shown(levelGreyCopy(5)));
    EXPECT_TRUE(shown(levelGreenCopy(0)));
    EXPECT_EQ(a.sim().mediaLog, (QStringList{"open " + clip("CAT"), "play " + clip("CAT")}));

    click(kHideQuit);
    EXPECT_TRUE(shown(kVideoWait));

    // 5.4 s rounds to 5: over at tick 8, before the clip's own end; DOG a second later.
    a.run(4.4);  // t + 7.9
    EXPECT_TRUE(shown(kPlayer));
    a.run(0.2);  // tick 8
    EXPECT_FALSE(shown(kPlayer));
    EXPECT_EQ(s.overlayState(), 4);
    EXPECT_TRUE(shown(kUpper));
    EXPECT_FALSE(shown(kUpperCopy));
    EXPECT_FALSE(shown(levelGreyCopy(5)));
    EXPECT_FALSE(shown(kHideChoose));
    a.run(2);
    EXPECT_NEAR(nextWordAfter(t), 9, 1e-6);
    EXPECT_TRUE(shown(kPicture));
    EXPECT_TRUE(shown(kLeave));
    EXPECT_FALSE(shown(kHideQuit));
    EXPECT_FALSE(shown(kVideoWait));
    EXPECT_EQ(a.sim().mediaLog.mid(2),
              (QStringList{"stop " + clip("CAT"), "close " + clip("CAT")}));
}

struct ClipRow {
    const char* name;
    QByteArray bytes;  // empty: no clip file
    double nextWord;   // seconds from the last letter to the next word
};

class SpellClips : public SpellVideo, public ::testing::WithParamInterface<ClipRow> {};

TEST_P(SpellClips, NeverHoldTheSequence) {
    const ClipRow& r = GetParam();
    if (!r.bytes.isEmpty()) a.writeFile("c:\\twdemo\\av\\CAT.avi", r.bytes);
    FrmSpell& s = spell();
    const double t = spellCat();
    a.run(12);
    EXPECT_NEAR(nextWordAfter(t), r.nextWord, 1e-6);
    // The buttons are back as after a finished video.
    EXPECT_EQ(s.overlayState(), 4);
    EXPECT_TRUE(shown(kUpper));
    EXPECT_FALSE(shown(kUpperCopy));
    EXPECT_FALSE(shown(kHideChoose));
    EXPECT_FALSE(shown(levelGreyCopy(5)));
    EXPECT_TRUE(shown(kLeave));
    EXPECT_FALSE(shown(kPlayer));
    EXPECT_TRUE(shown(kPicture));
    EXPECT_EQ(s.currentWord().text, "DOG");
}

INSTANTIATE_TEST_SUITE_P(Spell, SpellClips,
                         ::testing::Values(
                             // Its own end at t + 4 and tick 4 fall together; DOG a second later.
                             ClipRow{"OneSecond", mjpegAvi(10, 100000), 5},
                             // 2.6 s ends on its own before tick 6.
                             ClipRow{"TwoPointSixSeconds", mjpegAvi(26, 100000), 6.6},
                             ClipRow{"FivePointFourSeconds", mjpegAvi(54, 100000), 9},
                             // Cannot be played: over at the tick it was to start.
                             ClipRow{"Unreadable", QByteArray("RIFF\x10\0\0\0AVI junk", 16), 4},
                             ClipRow{"Missing", QByteArray(), 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpellVideo, NoClipHoldsTheSequenceLongerThanAMinute) {
    a.writeFile("c:\\twdemo\\av\\CAT.avi", mjpegAvi(2, 50000000));  // 100 s
    const double t = spellCat();
    a.run(70);
    EXPECT_NEAR(nextWordAfter(t), 3 + 60 + 1, 1e-6);
    EXPECT_EQ(a.sim().mediaLog.mid(2),
              (QStringList{"stop " + clip("CAT"), "close " + clip("CAT")}));
}

TEST_F(SpellVideo, APlayerErrorEndsTheClipsPart) {
    a.writeFile("c:\\twdemo\\av\\CAT.avi", mjpegAvi(54, 100000));
    FrmSpell& s = spell();
    const double t = spellCat();
    a.run(3.5);
    ASSERT_TRUE(shown(kPlayer));
    screen().deliverMediaError(kPlayer, "no video stream");
    a.run(0);
    EXPECT_FALSE(shown(kPlayer));
    EXPECT_EQ(s.overlayState(), 4);
    a.run(2);
    EXPECT_NEAR(nextWordAfter(t), 4.5, 1e-6);
}

TEST_F(SpellVideo, LeavingDuringTheClipStopsIt) {
    a.writeFile("c:\\twdemo\\av\\CAT.avi", mjpegAvi(54, 100000));
    spellCat();
    a.run(3.5);
    key(27);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmMain"});
    EXPECT_EQ(a.sim().mediaLog.mid(2),
              (QStringList{"stop " + clip("CAT"), "close " + clip("CAT")}));
}

// ---- pictures ------------------------------------------------------------------------

TEST_F(SpellVideo, AMissingOrBrokenPictureClearsTheBoxAndTheWordIsStillSaid) {
    PictureBox& box = screen().picture(kPicture);
    EXPECT_FALSE(box.isEmpty());  // CAT's picture
    a.writeFile("c:\\twdemo\\av\\DOG.jpg", "not a picture");
    size_t m = mark();
    key('+');
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(line(), " * * *     ");
    EXPECT_EQ(linesSince(m), QStringList{"playWhenFree c:\\twdemo\\av\\DOG.wav started"});
    // Spelled, it is praised and said again as any other word.
    a.run(2);
    m = mark();
    type("do", 1);
    key('g');
    a.run(3);
    QStringList what;
    for (const Heard& h : heardSince(m)) what << h.mode + ' ' + h.path;
    EXPECT_TRUE(what.contains("playIfFree c:\\twdemo\\wv\\verygoo.wav"))
        << what.join('\n').toStdString();
    EXPECT_TRUE(what.contains("playNow c:\\twdemo\\av\\DOG.wav")) << what.join('\n').toStdString();
    // The next word with a picture shows it again.
    key('-');
    EXPECT_FALSE(box.isEmpty());
}

TEST_F(SpellVideo, APictureDecodedAheadIsShownOnlyWhileItsFileHoldsTheSameBytes) {
    // The spelling picker decodes ahead the picture each list shows first.
    const auto first = spell::firstPicture(a.app().words(), wordfile::kDatabase1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(comparablePath(*first), comparablePath("c:\\twdemo\\av\\CAT.jpg"));
    writeDatabase(wordfile::kDatabase2, {});
    EXPECT_FALSE(spell::firstPicture(a.app().words(), wordfile::kDatabase2).has_value());

    // The box shows what the file holds when the word comes, though the picture decoded
    // ahead (each decoding is waited for) was of the bytes before.
    PictureBox& box = screen().picture(kPicture);
    PictureBox::decodeAhead(a.host("c:\\twdemo\\av\\DOG.jpg"));
    key('+');
    EXPECT_EQ(box.pictureSize(), QSize(40, 30));
    PictureBox::decodeAhead(a.host("c:\\twdemo\\av\\CAT.jpg"));
    QThreadPool::globalInstance()->waitForDone();
    a.writeFile("c:\\twdemo\\av\\CAT.jpg", jpegFrame({20, 10}, Qt::blue));
    key('-');
    EXPECT_EQ(box.pictureSize(), QSize(20, 10));
    PictureBox::decodeAhead(a.host("c:\\twdemo\\av\\DOG.jpg"));
    QThreadPool::globalInstance()->waitForDone();
    a.writeFile("c:\\twdemo\\av\\DOG.jpg", "not a picture");
    key('+');
    EXPECT_TRUE(box.isEmpty());

    // A copy stretched ahead is shown only where it has the box's own size.
    a.writeFile("c:\\twdemo\\av\\DOG.jpg", jpegFrame({40, 30}, Qt::blue));
    for (const QSize ahead : {box.size(), QSize(7, 5)}) {
        PictureBox::decodeAhead(a.host("c:\\twdemo\\av\\DOG.jpg"), ahead);
        QThreadPool::globalInstance()->waitForDone();
        ASSERT_TRUE(box.load(a.host("c:\\twdemo\\av\\DOG.jpg")));
        QImage shot(box.size(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        box.render(&shot);
        const QRgb corner = shot.pixel(shot.width() - 2, shot.height() - 2);
        EXPECT_GT(qBlue(corner), 200) << ahead.width();
        EXPECT_LT(qRed(corner), 60) << ahead.width();
    }
}

// ---- the three editions ----------------------------------------------------------------

class SpellEditions : public SpellFixture, public ::testing::WithParamInterface<Edition> {
  protected:
    SpellEditions() : SpellFixture(SimOptions{GetParam()}) {}
};

TEST_P(SpellEditions, ControlsLieInTheWindowAndTheVideoOverThePicture) {
    writeDatabase(wordfile::kDatabase1, {"CAT"});
    open(1);
    const Edition e = GetParam();
    const QRect window(QPoint(0, 0), windowPixels(e));
    for (QWidget* w :
         screen().window()->contents().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName().isEmpty()) continue;
        EXPECT_TRUE(window.contains(w->geometry())) << w->objectName().toStdString();
    }
    const QRect picture = screen().picture(kPicture).geometry();
    const QRect video = screen().player(kPlayer).widget()->geometry();
    const QRect line = screen().label(kLine).geometry();
    EXPECT_TRUE(video.contains(picture));
    // The video's width and height in each edition, in twips.
    const std::map<Edition, QSize> videoTwips{{Edition::E1280, {8115, 6360}},
                                              {Edition::E1024, {6855, 5610}},
                                              {Edition::E800, {4800, 3600}}};
    const QSize tw = videoTwips.at(e);
    EXPECT_EQ(video.size(), toPixels({0, 0, tw.width(), tw.height()}).size());
    EXPECT_LT(video.bottom(), line.top());
    const std::map<Edition, QString> noword{{Edition::E1280, "  No more words for this Level"},
                                            {Edition::E1024, " No more words for this Level"},
                                            {Edition::E800, "No more Words for this Level"}};
    EXPECT_EQ(screen().textBox(kNoword).text(), noword.at(e));
}

INSTANTIATE_TEST_SUITE_P(Spell, SpellEditions,
                         ::testing::Values(Edition::E1280, Edition::E1024, Edition::E800),
                         [](const auto& info) { return std::to_string(int(info.param)); });

TEST_F(SpellVideo, SwitchingTheVideoOffWhileAClipPlaysEndsItsPartAtTheNextTick) {
    a.writeFile("c:\\twdemo\\av\\CAT.avi", mjpegAvi(54, 100000));
    FrmSpell& s = spell();
    const double t = spellCat();
    a.run(3.5);
    ASSERT_TRUE(shown(kPlayer));
    key('{');
    a.run(1);  // tick 4
    EXPECT_FALSE(shown(kPlayer));
    EXPECT_EQ(s.overlayState(), 4);
    EXPECT_FALSE(shown(kHideChoose));
    EXPECT_TRUE(shown(kVideoOff));
    a.run(10);
    EXPECT_NEAR(nextWordAfter(t), 5, 1e-6);
    int dogs = 0;
    for (const Heard& h : heardSince(0)) dogs += h.path == "c:\\twdemo\\av\\DOG.wav";
    EXPECT_EQ(dogs, 1);
    EXPECT_EQ(s.currentWord().text, "DOG");
}

}  // namespace
}  // namespace bs::test
