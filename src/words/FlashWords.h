#pragma once
// Flash words: the menu that asks for the letter case and Auto or Manual, and the four
// shows (automatic and manual, as stored and in lower case) as one mechanism with a row of
// data each. A show presents the words of the chosen database in record order, each spoken
// by its own recording and, in Words and Pictures, followed by its picture.

#include <cstdint>
#include <optional>

#include "layouts/WordDesigns.h"
#include "shell/Conventions.h"
#include "shell/Screen.h"

namespace bs {

struct Database;

class FrmWords final : public Screen {
  public:
    explicit FrmWords(App& app);

  protected:
    void onLoad() override;
    void onKey(int ch) override;
    void onClick(const QString& label) override;

  private:
    void chooseCase(int caseMode);
    void open(bool manual);
    void leave();
};

namespace flashShow {
extern const FlashLook kAuto;         // frmWordsA
extern const FlashLook kAutoLower;    // frmWordsAc
extern const FlashLook kManual;       // frmWordsM
extern const FlashLook kManualLower;  // frmWordsMc

// The schedule at 100 ms a tick: step B and step C come 30 ticks after the step before.
inline constexpr int kStepTicks = 30;
// The extra wait before each next word at Slow 1, 2, 3 (seconds).
inline constexpr SpeedPauses kPauses{1, 3, 6};
// A list end with more words than this shown in the run starts the list again (automatic)
// or returns to the menu (manual); with fewer it invites the user to download more words.
inline constexpr int kAutoRestartAbove = 10;
inline constexpr int kInviteUpTo = 20;
}  // namespace flashShow

class FlashShow final : public Screen {
  public:
    FlashShow(App& app, const FlashLook& look);
    const FlashLook& look() const { return look_; }

    // State kept for the run (tests look at it).
    int wordsShown() const { return wordsShown_; }
    std::int16_t speedMode() const { return speedMode_; }

  protected:
    void onLoad() override;
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    void onTick(const QString& timer) override;

  private:
    class List;
    void autoTick();
    void manualTick();
    void manualStep();
    void leave();
    void chooseWordsOnly(bool wordsOnly);

    // Reads the record after recordIndex into the word holder; record 999 ends the list.
    void readRecord(const List& list);
    bool holdsWord();
    // The next word to show (true), or the list's end (true, with slideState_ 3); false
    // when the word that failed to play is gone.
    bool seekWord();
    // Reads records until one holds a word (or the list ends); whether it found one.
    bool readFirstWord(const List& list);
    bool playWord();
    void displayWord();
    void showUnderPicture(bool loadPicture);
    void putWord(const QString& control, const QString& text);

    const FlashLook& look_;
    const Database* database_ = nullptr;
    int slideState_ = 0;
    int recordIndex_ = 0;
    int tickCounter_ = 0;
    std::int16_t speedMode_ = 0;
    int showMode_ = 1;  // 1 Words Only, 0 Words and Pictures
    int endStep_ = 0;
    bool emptyList_ = false;
    double waitUntil_ = 0;
    bool pausedForWord_ = false;  // the next word's pause is over; its recording was refused
    // Kept across visits for the whole run.
    int wordsShown_ = 0;
    bool lastPlayOk_ = false;
};

}  // namespace bs
