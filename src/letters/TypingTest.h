#pragma once
// The typing test: the screen says a letter without showing it, waits for its key, shows
// it, praises the child and asks for the next one, in a fixed order of 26 steps. One
// mechanism for the upper-case and the lower-case screen; each walks the order on its own.

#include <QChar>
#include <array>
#include <cstdint>
#include <optional>

#include "shell/Screen.h"

namespace bs {

struct TypingTestRow {
    const char* name;
    bool upper;               // the case a typed letter is shown in
    const char* otherCase;    // the twin screen '+' switches to
    const char* switchVoice;  // the recording that confirms that switch
};

namespace typingTest {
extern const TypingTestRow kUpper;
extern const TypingTestRow kLower;
// The target letter of each step: Z comes twice, Y never.
inline constexpr std::array<char, 26> kTypingOrder{'H', 'A', 'D', 'N', 'X', 'E', 'O', 'C', 'Z',
                                                   'P', 'G', 'I', 'Q', 'W', 'J', 'U', 'L', 'R',
                                                   'K', 'V', 'S', 'Z', 'M', 'T', 'B', 'F'};
}  // namespace typingTest

class TypingTest final : public Screen {
  public:
    TypingTest(App& app, const TypingTestRow& row);

    std::int16_t typingStep() const { return typingStep_; }
    std::int16_t targetLetter() const { return targetLetter_; }
    std::int16_t praiseIndex() const { return praiseIndex_; }
    std::int16_t friendsOff() const { return friendsOff_; }
    std::int16_t wrongKeyCount() const { return wrongKeyCount_; }

  protected:
    void onLoad() override;
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    void onTick(const QString& timer) override;

  private:
    // The next step: its letter is said, not shown.
    void nextStep();
    // The prompt, a pause, the target said again and shown.
    void rePrompt();
    void setFriends(bool off);
    void switchCase();
    void leave();
    void showHelp();
    // The target's recordings: on asking and on a right key, on '-', and on a re-prompt or
    // Again. None for Z without a US/UK setting.
    std::optional<QString> askVoice() const;
    std::optional<QString> dashVoice() const;
    std::optional<QString> againVoice() const;

    const TypingTestRow& row_;
    std::int16_t typingStep_ = 0;
    std::int16_t targetLetter_ = 0;
    std::int16_t praiseIndex_ = 0;
    std::int16_t friendsOff_ = 0;
    std::int16_t wrongKeyCount_ = 0;
    QChar accent_;  // the setting read last; it picks the Z recordings
};

}  // namespace bs
