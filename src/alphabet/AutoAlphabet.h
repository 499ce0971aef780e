#pragma once
// The automatic alphabets: each letter board's companion lights the board's letter cells
// from A to Z by itself, on a timer, each with the sound the board plays for it; the sung
// and melody ones end with the whole song or tune. Six screens, one timed presentation,
// a row of data each; the schedule, the interval and the closing stage are by kind.

#include <array>
#include <vector>

#include "alphabet/Alphabet.h"
#include "shell/Screen.h"
#include "shell/SpeedPace.h"
#include "shell/WordFile.h"

namespace bs {

struct CompanionRow {
    const char* name;
    AlphabetKind kind;
    bool upper;         // case of the cells
    const char* board;  // opened from and returns to
    ZUse spokenZ;       // spoken ones: how this screen spells the Z files
    int speedRowTop;    // 1280x1024 edition, twips
};

// The timed presentation of one kind: the timer interval, the tick of each letter's step
// and the closing stage (song tick 0: none).
struct AutoSchedule {
    int intervalMs;
    std::array<int, kLetters> letterTick;
    int songTick;
    const char* song;
    int captionTick;
    int endTick;
};
const AutoSchedule& autoSchedule(AlphabetKind kind);

const std::vector<CompanionRow>& autoAlphabetRows();

class AutoAlphabet final : public Screen {
  public:
    AutoAlphabet(App& app, const CompanionRow& row);
    int speedMode() const { return pace_.speedMode(); }

  protected:
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    void onTick(const QString& timer) override;

  private:
    void tick();
    void letterStep(int i);
    void leave();

    const CompanionRow& row_;
    const AutoSchedule& schedule_;
    // Kept for the run, across visits.
    SpeedPace pace_;
    WordRecord accentRecord_;
};

// The six automatic alphabets.
void addAutoAlphabets(App& app);

}  // namespace bs
