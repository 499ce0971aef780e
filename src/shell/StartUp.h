#pragma once
// What happens between the start of a program file and the main menu: the hand-over to
// the edition that fits the screen, and the creation of the word files on a first run.

#include <QSize>

#include "layouts/Edition.h"
#include "platform/SafeFile.h"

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
// edition), and the copies "wd3.ddt", "wd4.ddt", "wd5.ddt". Each file is written whole
// (writeWholeFile: a temporary file of its own, renamed into place), "wd2.ddt" last, so an
// interrupted first run is done again on the next start and two copies starting at once
// do not get in each other's way. When a file cannot be created it says which and why (a
// missing folder, a read-only folder or disk, a full disk) and ends the program.
void firstRunSetup(App& app);

// Removes the temporary files that writes of the program left in the word folder and the
// word media folder when it was ended while writing (never one that a running copy is
// still writing, and nothing else), and the media of an install that was ended before a
// list named its word (markInstall).
void removeWriteLeftovers(App& app);

// Marks an install under way in the media folder that holds the staged copy `beside`: a
// file ".install-XXXXXX" naming the word, held by this copy of the program until it is
// dropped (when the list is rebuilt, or the install has failed and cleared up). Found free,
// it tells of an install that was ended in between. 0 or the error number.
int markInstall(TempFile& mark, const TempFile& beside, const QString& word);

}  // namespace bs
