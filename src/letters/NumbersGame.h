#pragma once
// The numbers game: a digit key shows its digit large and says it, any other key draws a
// wrong-key voice. Its automatic companion shows and says 0 to 9 on a timer and then
// returns to the game.

#include <cstdint>

#include "shell/Screen.h"
#include "shell/SpeedPace.h"

namespace bs {

// The number voice of n, "c:/twdemo/wv/L7.wav"; `ext` as the caller spells it.
QString numberVoice(int n, const char* ext = ".wav");

class FrmABCnum final : public Screen {
  public:
    explicit FrmABCnum(App& app);

    // Picks the next wrong-key voice; goes on across visits.
    int wrongKeyCount() const { return wrongKeyCount_; }

  protected:
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    void onRunTimeError(const RunTimeError& e) override;

  private:
    // The digit the box shows, or -1 while it is empty.
    int shownDigit();
    void showHelp();
    void wrongKey();

    std::int16_t wrongKeyCount_ = 0;
};

// One step of the automatic numbers: tick n shows and says a digit, or ends the show.
struct NumbersAutoStep {
    int digit = -1;  // 0..9 at the odd ticks 1..19
    bool end = false;
};
NumbersAutoStep numbersAutoStep(int tick);

class FrmABCnumA final : public Screen {
  public:
    explicit FrmABCnumA(App& app);
    int speedMode() const { return pace_.speedMode(); }

  protected:
    void onLoad() override;
    void onTick(const QString& timer) override;
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    void onRunTimeError(const RunTimeError& e) override;

  private:
    SpeedPace pace_;
};

}  // namespace bs
