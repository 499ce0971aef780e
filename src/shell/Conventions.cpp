/*
 * Maps the numbered wrong-key and praise voices to their recording paths, and carries out the
 * speed selector. A click on a choice label stores the choice and redraws the selector. A screen's
 * timed step then calls pause to stretch its wait by the chosen speed. The speed mode is an index
 * into the selector's choices, held by the calling screen; 0 adds no wait.
 */
#include "shell/Conventions.h"

#include <array>

#include "shell/App.h"
#include "shell/Screen.h"

namespace bs {

namespace {
const std::array<const char*, kWrongKeySoundCount> kWrong{
    "Ouch",     "Oops",     "Oboy",     "Ono",   "Letryaga", "ucandoit", "letdoitg",
    "ineedhlp", "iwantmum", "excuseme", "youch", "yuk",      "keeptryn"};
const std::array<const char*, kPraiseSoundCount> kPraise{
    "verygoo",  "weldon",  "wonderfl", "yourbest", "exelwork", "fantasti", "goodwork",
    "goodkitu", "coolcat", "cooldude", "greatspe", "iloveit",  "nicework", "thatsit",
    "greatwor", "iloveu",  "thatswri", "nicetry",  "thattwa"};
}  // namespace

// n is 1-based. at() throws std::out_of_range for an n outside 1 to 13 rather than reading past
// the table; praiseSound does the same for 1 to 19.
QString wrongKeySound(int n) {
    return QStringLiteral("c:\\twdemo\\wv\\") + kWrong.at(size_t(n - 1)) + QStringLiteral(".wav");
}

QString praiseSound(int n) {
    return QStringLiteral("c:\\twdemo\\wv\\") + kPraise.at(size_t(n - 1)) + QStringLiteral(".wav");
}

// Worked: 19 wraps to 0 and gives 1, 5 gives 6, and 0 gives 1, so any input from 0 to 19 yields a
// voice number from 1 to 19.
int nextPraiseIndex(int praiseIndex) {
    return (praiseIndex == kPraiseSoundCount ? 0 : praiseIndex) + 1;
}

namespace speed {

// The first choice whose label matches redraws the selector and stores its index k as speedMode.
bool click(Screen& s, const QString& label, std::int16_t& speedMode) {
    for (int k = 0; k < speedCtl::kChoiceCount; ++k) {
        if (label != speedCtl::choice(k)) continue;
        display(s, k);
        speedMode = std::int16_t(k);
        return true;
    }
    return false;
}

// Each choice shows either its label or its indicator, never both. A speedMode matching no choice
// leaves every label shown and no indicator.
void display(Screen& s, int speedMode) {
    for (int k = 0; k < speedCtl::kChoiceCount; ++k) {
        s.setShown(speedCtl::choice(k), k != speedMode);
        s.setShown(speedCtl::indicator(k), k == speedMode);
    }
}

// Modes 1 to 3 take their pause from p, and any other mode returns at once. waitUntil keeps the
// absolute end time. The loop blocks again for the time still left, so a blockFor that returns
// early does not shorten the wait.
void pause(App& app, int speedMode, const SpeedPauses& p, double& waitUntil) {
    const double d = speedMode == 1   ? p.slow1
                     : speedMode == 2 ? p.slow2
                     : speedMode == 3 ? p.slow3
                                      : 0.0;
    if (d <= 0) return;
    Platform& platform = app.platform();
    waitUntil = platform.now() + d;
    while (platform.now() < waitUntil) platform.blockFor(waitUntil - platform.now());
}

}  // namespace speed

}  // namespace bs
