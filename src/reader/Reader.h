#pragma once
// The story reader's screens: the invisible start screen, the menu, the more-pages notice
// and the four reading screens (page or word reading, automatic or manual).

#include <cstdint>

#include "layouts/ReaderDesigns.h"
#include "reader/Story.h"
#include "shell/Conventions.h"
#include "shell/Screen.h"

namespace bs {

// Shown first and never seen: it opens the menu and leaves.
class ReaderStart final : public Screen {
  public:
    explicit ReaderStart(App& app);

  protected:
    void onLoad() override;
};

class ReadMenu final : public Screen {
  public:
    explicit ReadMenu(App& app);

  protected:
    void onLoad() override;
    void onKey(int ch) override;
    void onClick(const QString& control) override;

  private:
    int readingKind();
    void choose(int kind);
    // The first page's picture decoded (and sized to its frame) on a helper thread, so the
    // reading screen's first tick shows it without decoding it.
    void decodeFirstPageAhead();
    // Auto (automatic) or Manual, for the kind chosen; nothing before a kind is chosen.
    void open(bool automatic);
    // Start the edition's main program; the reader ends.
    void handBack();
};

// Tells that the story has no more pages here; any of its exits returns to the menu.
class MoreStory final : public Screen {
  public:
    explicit MoreStory(App& app);

  protected:
    void onKey(int ch) override;
    void onClick(const QString& control) override;
};

// What the four reading screens share: the page view, the pictures of the story and the
// speed selector (kept for the whole run, like any screen variable).
class ReadingScreen : public Screen {
  public:
    ReadingScreen(App& app, ScreenDesign design, SpeedPauses pauses);
    std::int16_t speedMode() const { return speedMode_; }

  protected:
    void onLoad() override;
    bool pagePresent(int page) const;
    // The page's picture into the page view.
    void showPicture(int page);
    void setText(const QString& text);
    void stopTimer(const QString& timer);
    void startTimer(const QString& timer);
    int state(const QString& stateLabel) { return number(stateLabel); }
    void setState(const QString& stateLabel, int value);
    // A click on one of the speed choices; false for any other control.
    bool speedClick(const QString& control);
    // speedPause for the chosen speed (nothing at Normal).
    void speedPause();
    void leave(const QString& screen);

  private:
    SpeedPauses pauses_;
    std::int16_t speedMode_ = 0;
    double waitUntil_ = 0;
};

// Automatic page reading: one half-second schedule for the whole story.
class PageAuto final : public ReadingScreen {
  public:
    explicit PageAuto(App& app);

  protected:
    void onTick(const QString& timer) override;
    void onKey(int ch) override;
    void onClick(const QString& control) override;

  private:
    void stopSchedule();
};

// Manual page reading: Enter turns the page once the narration has ended.
class PageManual final : public ReadingScreen {
  public:
    explicit PageManual(App& app);

  protected:
    void onLoad() override;
    void onTick(const QString& timer) override;
    void onKey(int ch) override;
    void onClick(const QString& control) override;

  private:
    void enterStep(bool byKey);
    void leaveToMenu();
    // Whether the screen's last sound request started.
    bool playResult_ = false;
};

// Word reading: each cue of a page shows the sentence one word further and plays the word.
class WordReading : public ReadingScreen {
  public:
    WordReading(App& app, ScreenDesign design, WordScreen kind);

  protected:
    // The page being read (1 to 20) and its schedule.
    int page() { return state(readingCtl::kSlide) + 1; }
    const WordTimes& times();
    // The cue of the page whose tick this is, or -1.
    int cueAt(int tick);
    // Show the sentence up to the cue's word, pause, then request the word.
    void cueStep(int cue);
    virtual void dd() { speedPause(); }
    // Page k+1 after page k (0-based Slide k): its picture, an empty text, its cues.
    void turnTo(int k);

  private:
    WordScreen kind_;
};

class WordAuto final : public WordReading {
  public:
    explicit WordAuto(App& app);

  protected:
    void onTick(const QString& timer) override;
    void onKey(int ch) override;
    void onClick(const QString& control) override;

  private:
    void cueTick();
    void turnerTick();
    void stopTimers();
};

class WordManual final : public WordReading {
  public:
    explicit WordManual(App& app);

  protected:
    void onTick(const QString& timer) override;
    void onKey(int ch) override;
    void onClick(const QString& control) override;
    void dd() override;

  private:
    void enterStep();
};

}  // namespace bs
