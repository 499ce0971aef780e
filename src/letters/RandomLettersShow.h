#pragma once
// The automatic letter show of Random Letters: A to Z one by one on a timer, each letter
// said as it is shown, at a pace the speed selector can slow; then back to Random Letters.

#include <cstdint>

#include "shell/Screen.h"
#include "shell/SpeedPace.h"

namespace bs {

struct LetterShowRow {
    const char* name;
    bool upper;        // the case of the letters shown
    const char* back;  // the Random Letters screen it came from and returns to
};

namespace letterShow {
extern const LetterShowRow kUpper;
extern const LetterShowRow kLower;

// The tick numbers of the schedule: letter n at tick 2n - 1, the return at the end tick.
inline constexpr int kZTick = 51;
inline constexpr int kEndTick = 53;
}  // namespace letterShow

class LetterShow final : public Screen {
  public:
    LetterShow(App& app, const LetterShowRow& row);

    std::int16_t speedMode() const { return pace_.speedMode(); }

  protected:
    void onLoad() override;
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    void onTick(const QString& timer) override;

  private:
    void step(int n, QChar accent);
    void leave();

    const LetterShowRow& row_;
    SpeedPace pace_;  // kept for the run, across visits
};

}  // namespace bs
