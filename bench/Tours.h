#pragma once
// The tours the outside benchmark takes through a program: each step a key and the screen
// it must show. Screens of areas being built plug in here as rows; a row whose screen the
// program does not have is checked at the calibration run and the tour stops there with
// a message, so a tour always matches the program it measures.

#include <vector>

namespace bench {

struct TourStep {
    const char* key;     // X keysym name
    const char* screen;  // the screen shown after it (the trace's "show" event)
    // Timed as a screen switch unless the key asks for a wait of its own (a voice played to
    // its end, a pause) before the switch. A screen that changes by itself (a show that
    // plays) is found at the calibration run and is not timed either.
    bool timed = true;
    const char* why = "";  // why a step is not timed
    bool shows = true;     // false: the key keeps the same screen (no new window)
    bool video = false;    // the key starts the screen's video: key to first frame timed
};

inline constexpr const char* kCut = "the sound is cut first: blank.wav plays to its end";
inline constexpr const char* kPlays = "the screen plays by itself";
inline constexpr const char* kLetter = "a letter typed on the same screen";

// Every screen of the main program in the 1280x1024 edition, from the main menu and back.
inline const std::vector<TourStep>& mainTour() {
    static const std::vector<TourStep> tour{
        {"a", "frmABC"},
        {"a", "frmABCabcu"},
        {"plus", "frmABCabcL"},
        {"slash", "frmABCabcLA", false, kPlays},
        {"Escape", "frmABCabcL", false, kCut},
        {"Escape", "frmABC", false, kCut},
        {"p", "frmABCabcmU"},
        {"plus", "frmABCabcmL"},
        {"Escape", "frmABC", false, kCut},
        {"s", "frmABCabcsU"},
        {"plus", "frmABCabcsL"},
        {"Escape", "frmABC", false, kCut},
        {"r", "frmABCrsuc"},
        {"plus", "frmABCrslc"},
        {"slash", "frmABCrslcA", false, kPlays},
        {"Escape", "frmABCrslc", false, kCut},
        {"bracketright", "frmABCrsuctL", false, "a spoken prompt and a 3 s pause first"},
        {"Escape", "frmABC", false, kCut},
        {"n", "frmABCnum"},
        {"slash", "frmABCnumA", false, kPlays},
        {"Escape", "frmABCnum", false, kCut},
        {"Escape", "frmABC", false, kCut},
        {"c", "frmABCcount"},
        {"Escape", "frmABC", false, kCut},
        {"e", "frmMain"},
        {"h", "frmHelp"},
        {"x", "frmMain"},
        // The word screens and the spelling screen, whose first word (CAT in the demo's
        // list 1) is spelled to its praise and video.
        {"w", "frmWordsDatbase"},
        {"1", "frmWords"},
        {"Escape", "frmMain", false, kCut},
        {"c", "frmSpell1DatBase"},
        {"e", "frmMain"},
        {"s", "frmSpellDatBase"},
        {"1", "frmSpell"},
        {"c", "frmSpell", false, kLetter, false},
        {"a", "frmSpell", false, kLetter, false},
        {"t", "frmSpell", false, "the praise and the video play by themselves", false, true},
        {"Escape", "frmMain", false, kCut},
    };
    return tour;
}

}  // namespace bench
