#include "reader/Reader.h"

#include "layouts/ReaderDesigns.h"
#include "shell/App.h"
#include "shell/WebLink.h"

namespace bs {

namespace {

constexpr int kEnterKey = 13, kEscKey = 27;

bool isKey(int ch, char upper) {
    return ch == upper || ch == upper + ('a' - 'A');
}

// Pauses of the speed selector: after each narration in page reading, before each word and
// at each page end in word reading.
constexpr SpeedPauses kPagePauses{1, 2, 3};
constexpr SpeedPauses kWordPauses{0.5, 1, 2};
constexpr SpeedPauses kNoPauses{0, 0, 0};

// The manual page screen counts on after page 20 from here, and returns to the menu at
// kEndCount: eleven ticks, 5.5 seconds, after page 20 was shown.
constexpr int kPage20Count = 63, kEndCount = 74;

}  // namespace

// ---- start screen and menu ---------------------------------------------------------------

ReaderStart::ReaderStart(App& app) : Screen(app, readerStartDesign()) {}

void ReaderStart::onLoad() {
    app_.switchScreen(*this, readerScreen::kMenu);
}

ReadMenu::ReadMenu(App& app) : Screen(app, readMenuDesign()) {}

void ReadMenu::onLoad() {
    // Auto and Manual take no click until a kind of reading is chosen.
    label(readMenuCtl::kAuto).setEnabled(false);
    label(readMenuCtl::kManual).setEnabled(false);
}

int ReadMenu::readingKind() {
    // Once a reading screen has opened, the menu is gone and nothing is chosen.
    return isLoaded() ? number(readMenuCtl::kKind) : kNoReading;
}

void ReadMenu::onKey(int ch) {
    // Each test runs on the key as pressed, in this order.
    if (isKey(ch, 'E')) handBack();
    if (ch == kEscKey) handBack();
    if (isKey(ch, 'W')) choose(kWordReading);
    if (isKey(ch, 'P')) choose(kPageReading);
    if (isKey(ch, 'A')) open(true);
    if (isKey(ch, 'M')) open(false);
}

void ReadMenu::onClick(const QString& control) {
    using namespace readMenuCtl;
    if (control == kQuit) handBack();
    if (control == kWord) choose(kWordReading);
    if (control == kPage) choose(kPageReading);
    if (control == kAuto) open(true);
    if (control == kManual) open(false);
}

void ReadMenu::choose(int kind) {
    if (!isLoaded()) return;
    setCaption(readMenuCtl::kKind, QString::number(kind));
    setShown(readMenuCtl::kCover, false);
    label(readMenuCtl::kAuto).setEnabled(true);
    label(readMenuCtl::kManual).setEnabled(true);
    decodeFirstPageAhead();
}

void ReadMenu::decodeFirstPageAhead() {
    const Screen* reading = app_.find(readerScreen::kWordManual);
    const PictureDef* box = reading ? reading->design().picture(pageViewCtl::kPicture) : nullptr;
    const auto host = app_.platform().drive().resolve(storyPicturePath(1));
    if (!box || !host) return;
    const Edition e = app_.edition();
    PictureBox::decodeAhead(
        *host, valueFor(box->stretch, e) ? toPixels(placeFor(box->place, e)).size() : QSize());
}

void ReadMenu::open(bool automatic) {
    const int kind = readingKind();
    QString target;
    if (kind == kPageReading)
        target = automatic ? readerScreen::kPageAuto : readerScreen::kPageManual;
    if (kind == kWordReading)
        target = automatic ? readerScreen::kWordAuto : readerScreen::kWordManual;
    if (target.isEmpty()) return;
    Screen* screen = app_.find(target);
    if (!screen) return;
    // The reading screen starts by its timers being enabled right after it is shown.
    app_.switchScreen(*this, *screen, [screen, target] {
        screen->timer(readingCtl::kTimer).setEnabled(true);
        if (target == readerScreen::kWordAuto) screen->timer(readingCtl::kTurner).setEnabled(true);
    });
}

void ReadMenu::handBack() {
    app_.endOnUnload = 0;
    if (!app_.handOver(editionInfo(app_.edition()).mainFile)) {
        // The main program could not be started and the reader goes on: its close boxes
        // must still end it.
        app_.endOnUnload = -1;
    }
}

// ---- more-pages notice -------------------------------------------------------------------

MoreStory::MoreStory(App& app) : Screen(app, moreStoryDesign(siteHost())) {}

void MoreStory::onKey(int ch) {
    if (ch == kEnterKey || ch == kEscKey) app_.switchScreen(*this, readerScreen::kMenu);
}

void MoreStory::onClick(const QString& control) {
    if (control == readingCtl::kEnter || control == readingCtl::kQuit)
        app_.switchScreen(*this, readerScreen::kMenu);
}

// ---- what the reading screens share ------------------------------------------------------

ReadingScreen::ReadingScreen(App& app, ScreenDesign design, SpeedPauses pauses)
    : Screen(app, std::move(design)), pauses_(pauses) {}

void ReadingScreen::onLoad() {
    // The smaller editions light Normal at every showing, whatever speed is in force.
    if (hasLabel(QStringLiteral("speednormal")) && app_.edition() != Edition::E1280)
        speed::display(*this, 0);
}

bool ReadingScreen::pagePresent(int page) const {
    return app_.platform().drive().exists(storyPicturePath(page));
}

void ReadingScreen::showPicture(int page) {
    const auto host = app_.platform().drive().resolve(storyPicturePath(page));
    PictureBox& box = picture(pageViewCtl::kPicture);
    // A file that is no picture leaves the frame empty; the reading goes on.
    if (!host || !box.load(*host)) box.clear();
}

void ReadingScreen::setText(const QString& text) {
    setCaption(pageViewCtl::kText, text);
}

void ReadingScreen::stopTimer(const QString& t) {
    timer(t).setEnabled(false);
}

void ReadingScreen::startTimer(const QString& t) {
    timer(t).setEnabled(true);
}

void ReadingScreen::setState(const QString& stateLabel, int value) {
    setCaption(stateLabel, QString::number(value));
}

bool ReadingScreen::speedClick(const QString& control) {
    return speed::click(*this, control, speedMode_);
}

void ReadingScreen::speedPause() {
    speed::pause(app_, speedMode_, pauses_, waitUntil_);
}

void ReadingScreen::leave(const QString& screen) {
    app_.switchScreen(*this, screen);
}

// ---- automatic page reading --------------------------------------------------------------

PageAuto::PageAuto(App& app) : ReadingScreen(app, pageAutoDesign(), kPagePauses) {}

void PageAuto::onTick(const QString&) {
    const int n = advance(readingCtl::kTick);
    SoundChannel& sound = app_.sound();
    for (int page = 1; page <= kStoryPages; ++page) {
        const PageSlot& slot = pageSchedule()[size_t(page - 1)];
        if (slot.test == n && !pagePresent(page)) {
            stopSchedule();
            leave(readerScreen::kMore);
            return;
        }
        if (slot.show == n && pagePresent(page)) {
            setText(pageSentence(page, app_.edition(), ReadingMode::Page));
            showPicture(page);
            if (page == kEarlyNarrationPage) sound.playIfFree(storyNarrationPath(page));
        }
        // The first page is tested at its show, a tick before.
        if (slot.narration == n && (page == 1 || pagePresent(page))) {
            sound.playIfFree(storyNarrationPath(page));
            speedPause();
        }
    }
    if (n == kStoryEndTick) {
        // The silent recording does not cut a narration that still plays.
        sound.playIfFree(SoundChannel::kBlank);
        stopSchedule();
        leave(pagePresent(kStoryPages) ? readerScreen::kMenu : readerScreen::kMore);
    }
}

void PageAuto::stopSchedule() {
    stopTimer(readingCtl::kTimer);
    setState(readingCtl::kTick, 0);
}

void PageAuto::onKey(int ch) {
    if (ch != kEscKey) return;
    app_.sound().cutSound();
    stopSchedule();
    leave(readerScreen::kMenu);
}

void PageAuto::onClick(const QString& control) {
    if (speedClick(control)) return;
    if (control != readingCtl::kQuit) return;
    stopTimer(readingCtl::kTimer);
    app_.sound().cutSound();
    setState(readingCtl::kTick, 0);
    leave(pagePresent(kStoryPages) ? readerScreen::kMenu : readerScreen::kMore);
}

// ---- manual page reading -----------------------------------------------------------------

PageManual::PageManual(App& app) : ReadingScreen(app, pageManualDesign(), kNoPauses) {}

void PageManual::onLoad() {
    ReadingScreen::onLoad();
    // A result left from an earlier visit would let an Enter before the first page open the
    // more-pages notice although every page is there.
    playResult_ = false;
}

void PageManual::onTick(const QString&) {
    const int n = advance(readingCtl::kTick);
    if (n == 1) {
        stopTimer(readingCtl::kTimer);
        if (!pagePresent(1)) {
            setState(readingCtl::kTick, 0);
            leave(readerScreen::kMore);
            return;
        }
        setText(pageSentence(1, app_.edition(), ReadingMode::Page));
        showPicture(1);
        playResult_ = app_.sound().playIfFree(storyNarrationPath(1));
        setState(readingCtl::kSlide, 1);
    } else if (n >= kEndCount) {
        // Page 20's narration goes on over the menu.
        stopTimer(readingCtl::kTimer);
        setState(readingCtl::kTick, 0);
        leave(pagePresent(kStoryPages) ? readerScreen::kMenu : readerScreen::kMore);
    }
}

void PageManual::enterStep(bool byKey) {
    const int k = state(readingCtl::kSlide);
    SoundChannel& sound = app_.sound();
    const Edition e = app_.edition();
    if (k >= 1 && k <= kStoryPages - 2 && pagePresent(k + 1)) {
        playResult_ = sound.playIfFree(storyNarrationPath(k + 1));
        if (playResult_) {
            setText(pageSentence(k + 1, e, ReadingMode::Page));
            showPicture(k + 1);
            setState(readingCtl::kSlide, k + 1);
            return;
        }
    }
    if (k == kStoryPages - 1 && pagePresent(kStoryPages)) {
        // Page 20 is shown with Slide kept at 19, and the end count starts.
        playResult_ = sound.playIfFree(storyNarrationPath(kStoryPages));
        if (playResult_) {
            setText(pageSentence(kStoryPages, e, ReadingMode::Page));
            showPicture(kStoryPages);
            setState(readingCtl::kTick, kPage20Count);
            startTimer(readingCtl::kTimer);
            return;
        }
    }
    // No page turned: a refused narration leaves the page as it is; a missing next page
    // (the narration of this one having started) ends on the notice.
    if (k != kStoryPages - 1 && playResult_) {
        if (byKey) sound.cutSound();
        leave(readerScreen::kMore);
    }
}

void PageManual::leaveToMenu() {
    app_.sound().cutSound();
    leave(pagePresent(kStoryPages) ? readerScreen::kMenu : readerScreen::kMore);
}

void PageManual::onKey(int ch) {
    if (ch == kEnterKey) enterStep(true);
    if (ch == kEscKey) leaveToMenu();
}

void PageManual::onClick(const QString& control) {
    if (control == readingCtl::kEnter) enterStep(false);
    if (control == readingCtl::kQuit) {
        stopTimer(readingCtl::kTimer);
        leaveToMenu();
    }
}

// ---- word reading ------------------------------------------------------------------------

WordReading::WordReading(App& app, ScreenDesign design, WordScreen kind)
    : ReadingScreen(app, std::move(design), kWordPauses), kind_(kind) {}

const WordTimes& WordReading::times() {
    return wordSchedule(page(), kind_, app_.edition());
}

int WordReading::cueAt(int tick) {
    const std::vector<int>& cues = times().cues;
    for (size_t i = 0; i < cues.size(); ++i)
        if (cues[i] == tick) return int(i);
    return -1;
}

void WordReading::cueStep(int cue) {
    const int p = page();
    // The word is shown before the pause, so the child sees it, then hears it.
    setText(cuePrefix(p, cue, app_.edition()));
    dd();
    // A word refused while the one before still plays stays silent.
    app_.sound().playIfFree(storyRecordingPath(storyPage(p).cues[size_t(cue)].stem));
}

void WordReading::turnTo(int k) {
    setState(readingCtl::kTurn, kTurnParked);
    showPicture(k + 1);
    setText(QString());
    setState(readingCtl::kSlide, k);
    startTimer(readingCtl::kTimer);
    setState(readingCtl::kTick, 0);
}

// ---- automatic word reading --------------------------------------------------------------

WordAuto::WordAuto(App& app) : WordReading(app, wordAutoDesign(), WordScreen::Auto) {}

void WordAuto::onTick(const QString& t) {
    if (t == readingCtl::kTimer) cueTick();
    if (t == readingCtl::kTurner && isLoaded()) turnerTick();
}

void WordAuto::cueTick() {
    const int n = advance(readingCtl::kTick);
    if (state(readingCtl::kSlide) == 0 && n == 1) {
        if (!pagePresent(1)) {
            leave(readerScreen::kMenu);
            return;
        }
        showPicture(1);
        cueStep(0);
    } else if (const int cue = cueAt(n); cue >= 0) {
        cueStep(cue);
    }
    if (n == times().end) {
        // The page turner takes it from here.
        stopTimer(readingCtl::kTimer);
        dd();
        setState(readingCtl::kTurn, page());
    }
}

void WordAuto::turnerTick() {
    const int k = state(readingCtl::kTurn);
    if (k >= 1 && k < kStoryPages) {
        if (!pagePresent(k + 1))
            leave(readerScreen::kMore);
        else
            turnTo(k);
    } else if (k == kStoryPages) {
        setState(readingCtl::kTurn, kTurnParked);
        leave(readerScreen::kMenu);
    }
}

void WordAuto::stopTimers() {
    stopTimer(readingCtl::kTimer);
    stopTimer(readingCtl::kTurner);
}

void WordAuto::onKey(int ch) {
    if (ch != kEscKey) return;
    stopTimers();
    app_.sound().cutSound();
    leave(readerScreen::kMenu);
}

void WordAuto::onClick(const QString& control) {
    if (speedClick(control)) return;
    if (control != readingCtl::kQuit) return;
    // The word being spoken finishes over the menu.
    stopTimers();
    leave(readerScreen::kMenu);
}

// ---- manual word reading -----------------------------------------------------------------

WordManual::WordManual(App& app) : WordReading(app, wordManualDesign(), WordScreen::Manual) {}

void WordManual::dd() {
    speedPause();
    // The larger editions hold the story's second word back half a second even at Normal.
    if (speedMode() == 0 && app_.edition() != Edition::E800 && state(readingCtl::kTick) == 21 &&
        state(readingCtl::kSlide) == 0) {
        Platform& p = app_.platform();
        const double until = p.now() + 0.5;
        while (p.now() < until) p.blockFor(until - p.now());
    }
}

void WordManual::onTick(const QString&) {
    const int n = advance(readingCtl::kTick);
    const bool firstPage = state(readingCtl::kSlide) == 0;
    if (firstPage && n == 1) {
        // Without page 1's picture neither step runs: its later words come without one.
        if (state(readingCtl::kTurn) == 0 && pagePresent(1)) {
            setState(readingCtl::kTurn, kTurnParked);
            dd();
            showPicture(1);
        }
        if (state(readingCtl::kSlide) == 0 && pagePresent(1)) {
            showPicture(1);
            dd();
            setText(cuePrefix(1, 0, app_.edition()));
            // The page is on the screen before its first word's recording is read and started.
            paintNow();
            app_.sound().playIfFree(storyRecordingPath(storyPage(1).cues.front().stem));
        }
    } else if (n == 1) {
        setShown(readingCtl::kEnterCover, true);
        cueStep(0);
    } else if (const int cue = cueAt(n); cue >= 0) {
        cueStep(cue);
    }
    if (n != times().end) return;
    // The page is read: Enter to Continue shows and waits.
    const int p = page();
    setShown(readingCtl::kEnterCover, false);
    setState(readingCtl::kTurn, p);
    dd();
    stopTimer(readingCtl::kTimer);
    if (p < kStoryPages && !pagePresent(p + 1)) leave(readerScreen::kMore);
    // The story ends on the menu without waiting for Enter.
    if (p == kStoryPages && pagePresent(kStoryPages)) leave(readerScreen::kMenu);
}

void WordManual::enterStep() {
    const int k = state(readingCtl::kTurn);
    if (k >= 1 && k < kStoryPages) {
        // The page end has tested the next picture; should it have gone since, the notice
        // tells so, for the key as for the click.
        if (pagePresent(k + 1))
            turnTo(k);
        else
            leave(readerScreen::kMore);
    } else if (k == kStoryPages) {
        setState(readingCtl::kTurn, kTurnParked);
        leave(readerScreen::kMenu);
    }
}

void WordManual::onKey(int ch) {
    if (ch == kEnterKey) enterStep();
    if (ch == kEscKey) {
        stopTimer(readingCtl::kTimer);
        app_.sound().cutSound();
        leave(readerScreen::kMenu);
    }
}

void WordManual::onClick(const QString& control) {
    if (speedClick(control)) return;
    if (control == readingCtl::kEnter) enterStep();
    if (control == readingCtl::kQuit) {
        stopTimer(readingCtl::kTimer);
        leave(readerScreen::kMenu);
    }
}

}  // namespace bs
