#pragma once
// What happens between the start of a program file and the main menu: the hand-over to
// the edition that fits the screen, and the creation of the word files on a first run.

#include <QSize>

#include "layouts/Edition.h"

namespace bs {

class App;

enum class HandOverAction { GoOn, Notice, Start };
struct HandOverDecision {
    HandOverAction action;
    Edition target;  // the edition to start, with Start
};
// EditionHandOver: which edition a screen of this size runs, seen from the running one.
HandOverDecision editionHandOver(Edition running, QSize screen);

// Creates "wd2.ddt" (CLOWN and 998 free records), "datab.ddt" (not in the 800x600
// edition), and the copies "wd3.ddt", "wd4.ddt", "wd5.ddt". Each file is written under a
// temporary name and renamed into place, "wd2.ddt" last, so an interrupted first run is
// done again on the next start. When the files cannot be created it says what is missing
// and ends the program.
void firstRunSetup(App& app);

}  // namespace bs
