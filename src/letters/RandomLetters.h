#pragma once
// Random Letters: any letter key shows its letter very large and speaks it. One mechanism
// for the upper-case screen (the entry from the ABC 123 menu) and the lower-case one.

#include <cstdint>

#include "shell/Screen.h"

namespace bs {

struct RandomLettersRow {
    const char* name;         // this screen
    bool upper;               // the case its letters are shown in
    const char* otherCase;    // the twin screen '+' switches to
    const char* switchVoice;  // the recording that confirms that switch
    // The lower-case screen's key plays the switch voice (until it starts) before leaving;
    // the upper-case screen's key, and both clicks, request it once after the switch.
    bool keyVoiceFirst;
    const char* show;  // the automatic letter show of this case
    // The lower-case screen also enables its show's timer as it opens it.
    bool startsShowTimer;
    const char* test;  // the typing test of this case
};

namespace randomLetters {
extern const RandomLettersRow kUpper;
extern const RandomLettersRow kLower;
}  // namespace randomLetters

class RandomLetters final : public Screen {
  public:
    RandomLetters(App& app, const RandomLettersRow& row);

    std::int16_t wrongKeyCount() const { return wrongKeyCount_; }

  protected:
    void onKey(int ch) override;
    void onClick(const QString& label) override;

  private:
    // One key press; the count is brought back to 0 after it, whatever it did.
    void handleKey(int ch, QChar accent);
    bool showLetter(int n, const QString& voice);
    // The replay by '-' (false when there is nothing to replay and the key is wrong).
    bool replayByKey(QChar accent);
    void replayByClick(QChar accent);
    void switchCase(bool byKey);
    void openShow();
    void openTest();
    void showHelp();

    const RandomLettersRow& row_;
    // Counts every key press on this screen, 1..13; numbers the wrong-key voice.
    std::int16_t wrongKeyCount_ = 0;
};

}  // namespace bs
