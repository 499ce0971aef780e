// The spelling screen's word video and picture: where the video plays, how long the praise
// sequence waits for it, and what a missing or broken clip or picture does.

#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QThreadPool>
#include <functional>

#include "SpellFixture.h"
#include "support/Avi.h"
#include "words/SpellWords.h"

namespace bs::test {
namespace {

using namespace spellCtl;

QByteArray jpeg() {
    return jpegFrame({40, 30}, Qt::red);
}

// A picture whose file is mostly its coded pixels, not its header.
QByteArray speckled() {
    QImage img(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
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
    QByteArray bytes;      // empty: no clip file
    double nextWord;       // seconds from the last letter to the next word
    double reported = -1;  // the length the player tells of a clip whose header gives none
};

class SpellClips : public SpellVideo, public ::testing::WithParamInterface<ClipRow> {};

TEST_P(SpellClips, NeverHoldTheSequence) {
    const ClipRow& r = GetParam();
    if (!r.bytes.isEmpty()) a.writeFile("c:\\twdemo\\av\\CAT.avi", r.bytes);
    if (r.reported >= 0) a.sim().playerLengths[clip("CAT")] = r.reported;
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
                             // Under half a second: played, over at its own end.
                             ClipRow{"ThreeTenthsOfASecond", mjpegAvi(3, 100000), 4.3},
                             // Lengths the player tells once the clip plays: an AVI
                             // written to a pipe, and a clip in another container.
                             ClipRow{"AviWithoutFrameCount",
                                     withoutFrameCount(mjpegAvi(54, 100000)), 9, 5.4},
                             ClipRow{"OtherContainer",
                                     QByteArray("\0\0\0\x18"
                                                "ftypisom",
                                                12),
                                     6.6, 2.6},
                             // Cannot be played: over at the tick it was to start.
                             ClipRow{"Unreadable", QByteArray("RIFF\x10\0\0\0AVI junk", 16), 4},
                             ClipRow{"Missing", QByteArray(), 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A setting switched while a clip plays: when the clip is over, the row shows the states
// then in force, with no inactive copy left in front of a button to take its clicks.
struct SwitchRow {
    const char* name;
    const char* before;  // keys before the word (":" spells it by itself)
    const char* during;  // keys while its clip plays
};

class SpellSwitchDuringClip : public SpellVideo, public ::testing::WithParamInterface<SwitchRow> {
  protected:
    // Runs in small steps until the player is shown (or hidden); false if it never is.
    bool runUntilPlayer(bool on) {
        for (int i = 0; i < 200 && shown(kPlayer) != on; ++i) a.run(0.05);
        return shown(kPlayer) == on;
    }
    // The control that a click at the middle of `name` reaches.
    QString clickedAtMiddleOf(const QString& name) {
        QWidget* w = SimApp::controlWidget(screen(), name);
        QWidget* top = w->parentWidget()->childAt(w->geometry().center());
        return top ? top->objectName() : QString();
    }
};

TEST_P(SpellSwitchDuringClip, LeavesTheRowShowingTheCurrentStates) {
    const SwitchRow& r = GetParam();
    a.writeFile("c:\\twdemo\\av\\CAT.avi", mjpegAvi(54, 100000));
    FrmSpell& s = spell();
    for (const char* k = r.before; *k; ++k) {
        key(*k);
        a.run(1);
    }
    if (QByteArray(r.before) != ":") spellCat();
    ASSERT_TRUE(runUntilPlayer(true));
    ASSERT_TRUE(shown(kHideChoose));
    for (const char* k = r.during; *k; ++k) key(*k);
    ASSERT_TRUE(runUntilPlayer(false));

    for (const QString* copy : {&kVideoOnCopy, &kVideoOffCopy, &kUpperCopy, &kLowerCopy,
                                &kFriendsOnCopy, &kFriendsOffCopy})
        EXPECT_FALSE(shown(*copy)) << copy->toStdString();
    struct Pair {
        bool first;  // the first button's state is in force
        const QString &button, &other;
    };
    for (const Pair& p :
         {Pair{s.videoMode() == 0, kVideoOn, kVideoOff}, Pair{s.letterCase() == 0, kUpper, kLower},
          Pair{s.friendsOff() == 0, kFriendsOn, kFriendsOff}}) {
        const QString& current = p.first ? p.button : p.other;
        const QString& stale = p.first ? p.other : p.button;
        EXPECT_TRUE(shown(current)) << current.toStdString();
        EXPECT_FALSE(shown(stale)) << stale.toStdString();
        EXPECT_EQ(clickedAtMiddleOf(current), current);
    }
    EXPECT_FALSE(shown(kHideChoose));
    // Automatic spelling of all words greys the level row again at its next letter.
    if (QByteArray(r.during) != ":") {
        for (int l : kLevels) {
            EXPECT_FALSE(shown(levelGreyCopy(l))) << l;
            EXPECT_FALSE(shown(levelGreenCopy(l))) << l;
        }
        EXPECT_EQ(clickedAtMiddleOf(levelIndicator(s.levelFilter())),
                  levelIndicator(s.levelFilter()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spell, SpellSwitchDuringClip,
    ::testing::Values(SwitchRow{"VideoOff", "", "{"}, SwitchRow{"LowerCase", "", "#"},
                      SwitchRow{"UpperCase", "#", "$"}, SwitchRow{"FriendsOff", "", "^"},
                      SwitchRow{"FriendsOn", "^", "!"}, SwitchRow{"AutoOneWord", "", "("},
                      SwitchRow{"AutoAllWords", "", ":"}, SwitchRow{"AutoOff", ":", "\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The first clip of a run may show its first frame well after it was asked for (the media
// library still loading): it is still seen to its end, counted from that frame.
struct LateRow {
    const char* name;
    double delay;     // from the request (tick 3) to the first frame
    double nextWord;  // seconds from the last letter to the next word
};

class SpellLateClip : public SpellVideo, public ::testing::WithParamInterface<LateRow> {};

TEST_P(SpellLateClip, IsSeenToItsEnd) {
    const LateRow& r = GetParam();
    a.writeFile("c:\\twdemo\\av\\CAT.avi", mjpegAvi(50, 100000));  // 5 s
    a.sim().clipStartDelay = r.delay;
    const double t = spellCat();
    a.run(3 + r.delay + 4.95);  // the clip's last frame is on
    EXPECT_TRUE(shown(kPlayer));
    EXPECT_FALSE(shown(kPicture));
    a.run(3);
    EXPECT_NEAR(nextWordAfter(t), r.nextWord, 1e-6);
    // Played to its own end, not stopped before it.
    EXPECT_EQ(a.sim().mediaLog.mid(2),
              (QStringList{"end " + clip("CAT"), "stop " + clip("CAT"), "close " + clip("CAT")}));
}

INSTANTIATE_TEST_SUITE_P(Spell, SpellLateClip,
                         ::testing::Values(LateRow{"AtOnce", 0, 9}, LateRow{"ATenth", 0.1, 9.1},
                                           LateRow{"OneSecondLater", 1.2, 10.2},
                                           LateRow{"AlmostThreeSecondsLater", 2.9, 11.9}),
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
    const QString dog = a.host("c:\\twdemo\\av\\DOG.jpg");
    const struct {
        const char* what;
        std::function<void()> make;
    } rows[] = {
        {"no picture", [&] { a.writeFile("c:\\twdemo\\av\\DOG.jpg", "not a picture"); }},
        // An end mark put after the cut does not make the picture whole.
        {"half a picture with its end mark",
         [&] {
             const QByteArray all = speckled();
             a.writeFile("c:\\twdemo\\av\\DOG.jpg",
                         all.left(all.size() / 2) + QByteArray("\xFF\xD9", 2));
         }},
        // Opened as any file, a pipe holds the screen for good and a device never ends.
        {"a pipe", [&] { ::mkfifo(QFile::encodeName(dog).constData(), 0600); }},
        {"a device", [&] { QFile::link("/dev/zero", dog); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(box.isEmpty());  // CAT's picture
        QFile::remove(dog);
        r.make();
        const size_t m = mark();
        key('+');
        EXPECT_TRUE(box.isEmpty());
        EXPECT_EQ(line(), " * * *     ");
        EXPECT_EQ(linesSince(m), QStringList{"playWhenFree c:\\twdemo\\av\\DOG.wav started"});
        a.run(2);
        key('-');
    }
    key('+');
    a.run(2);
    // Spelled, it is praised and said again as any other word.
    size_t m = mark();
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

TEST_F(SpellVideo, ARecordingThatIsNoFileOrIsHugeSoundsAsAMissingOne) {
    const QString dog = a.host("c:\\twdemo\\av\\DOG.wav");
    const struct {
        const char* what;
        std::function<void()> make;
    } rows[] = {
        {"a pipe", [&] { ::mkfifo(QFile::encodeName(dog).constData(), 0600); }},
        {"a device", [&] { QFile::link("/dev/zero", dog); }},
        // Sparse: a header that claims four gigabytes of sound, and no room taken.
        {"a recording of 4 GB",
         [&] {
             wordRecording("DOG", 1.0);
             QFile f(dog);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(4LL * 1024 * 1024 * 1024));
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QFile::remove(dog);
        r.make();
        const size_t m = mark();
        const qsizetype before = a.sim().simAudio().started.size();
        key('+');
        ASSERT_EQ(heardSince(m).size(), 1u);
        EXPECT_EQ(heardSince(m)[0].path, "c:\\twdemo\\av\\DOG.wav");
        // The chime of a missing recording, at once.
        ASSERT_EQ(a.sim().simAudio().started.size(), before + 1);
        EXPECT_EQ(a.sounds().back().fields.last(), "missing");
        EXPECT_NEAR(a.sim().audio().remaining(), kChimeSeconds, 1e-9);
        a.run(2);
        key('-');
        a.run(2);
    }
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
