#pragma once
// The tours the outside benchmark takes through a program: each step a key (or a click) and
// the screen it must show. Screens of areas being built plug in here as rows; a row whose
// screen the program does not have is checked at the calibration run and the tour stops
// there with a message, so a tour always matches the program it measures.

#include <string>
#include <vector>

namespace bench {

struct TourStep {
    // X keysym name; nullptr: a click at `at`, or, without one, nothing sent: the screen
    // comes by itself.
    const char* key;
    const char* screen;  // the screen shown after it (the trace's "show" event)
    // Timed as a screen switch unless the step asks for a wait of its own (a voice played to
    // its end, a pause) before the switch. A screen that changes by itself (a show that
    // plays) is found at the calibration run and is not timed either.
    bool timed = true;
    const char* why = "";  // why a step is not timed
    bool shows = true;     // false: the step keeps the same screen (no new window)
    bool video = false;    // the step starts a video: the peak before it is the peak before any
    struct {
        int x = -1, y = -1;  // a click's place in the window (1280x1024 edition)
    } at = {};
    double wait = 0;  // seconds given to the step's sound to play out before the next step
    // A manual reading screen puts up its page (picture, sentence and first word) at its
    // first tick, a timer interval after it shows: its switch is timed to the page, and the
    // reference's picture comes after a timer of the same interval.
    bool pageAtFirstTick = false;
};

inline constexpr const char* kCut = "the sound is cut first: blank.wav plays to its end";
inline constexpr const char* kPlays = "the screen plays by itself";
inline constexpr const char* kLetter = "a letter typed on the same screen";
inline constexpr const char* kPrompt = "a spoken prompt and a 3 s pause first";
inline constexpr const char* kSame = "a click on the same screen";

// A click at a place of the window that keeps the screen (or shows `screen`).
inline TourStep click(int x, int y, const char* screen, bool shows = false, double wait = 0) {
    TourStep s{nullptr, screen, false, kSame, shows};
    s.at.x = x;
    s.at.y = y;
    s.wait = wait;
    return s;
}

// The switches every edition of the main program has, by keys alone, from the main menu
// and back.
inline std::vector<TourStep> switchTour() {
    return {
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
        {"bracketright", "frmABCrsuctL", false, kPrompt},
        {"plus", "frmABCrsuctU", false, kPrompt},
        {"Escape", "frmABC", false, kCut},
        {"n", "frmABCnum"},
        {"slash", "frmABCnumA", false, kPlays},
        {"Escape", "frmABCnum", false, kCut},
        {"Escape", "frmABC", false, kCut},
        {"c", "frmABCcount"},
        {"Escape", "frmABC", false, kCut},
        {"Escape", "frmMain"},  // the 800x600 edition leaves by Q, not E; Esc in all three
        {"h", "frmHelp"},
        {"x", "frmMain"},
        {"w", "frmWordsDatbase"},
        {"1", "frmWords"},
        {"Escape", "frmMain", false, kCut},
        {"c", "frmSpell1DatBase"},
        {"e", "frmMain"},
        {"s", "frmSpellDatBase"},
        {"1", "frmSpell"},
        {"Escape", "frmMain", false, kCut},
    };
}

// The whole main program in the 1280x1024 edition: the switch tour, then the screens reached
// by a run of keys or by clicks (the letter board to its award, the four flash-word shows,
// the download notice, the word chooser and a list tool), and last the two screens that play
// a video (the spelling screen's praise, the create wizard's preview), back to the main menu.
inline std::vector<TourStep> wholeTour() {
    std::vector<TourStep> t = switchTour();
    t.pop_back();  // the spelling screen: played to its video at the end
    t.push_back({"Escape", "frmMain", false, kCut});
    // The spoken letter board typed A to Z: its finale shows the award, which returns to the
    // ABC 123 menu by itself.
    t.push_back({"a", "frmABC"});
    t.push_back({"a", "frmABCabcu"});
    for (char c = 'a'; c < 'z'; ++c) {
        static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                               "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                               "s", "t", "u", "v", "w", "x", "y", "z"};
        TourStep s{kLetters[c - 'a'], "frmABCabcu", false, kLetter, false};
        s.wait = 0.9;  // the letter's voice plays out: a letter counts only on a free channel
        t.push_back(s);
    }
    t.push_back({"z", "frmAward", false, kPlays});
    t.push_back({nullptr, "frmABC", false, kPlays});
    t.push_back({"Escape", "frmMain"});
    // The four flash-word shows: each case, automatic and manual.
    for (const char* c : {"u", "l"}) {
        for (const char* mode : {"a", "m"}) {
            t.push_back({"w", "frmWordsDatbase"});
            t.push_back({"1", "frmWords"});
            t.push_back({c, "frmWords", false, "a choice on the same screen", false});
            const bool manual = *mode == 'm';
            const bool lower = *c == 'l';
            const char* show = manual ? (lower ? "frmWordsMc" : "frmWordsM")
                                      : (lower ? "frmWordsAc" : "frmWordsA");
            t.push_back({mode, show, false, kPlays});
            if (manual) {
                TourStep next{"Return", show, false, "a step on the same screen", false};
                next.wait = 1.5;
                t.push_back(next);
            }
            t.push_back({"Escape", "frmMain", false, kCut});
        }
    }
    // MY database is empty in a fresh install: its show invites to download words.
    t.push_back({"w", "frmWordsDatbase"});
    t.push_back({"m", "frmWords"});
    t.push_back({"u", "frmWords", false, "a choice on the same screen", false});
    t.push_back({"a", "frmWordsA", false, kPlays});
    t.push_back({nullptr, "frmspellEn", false, kPlays});
    t.push_back({"Return", "frmMain"});
    // The spelling screen: the word chooser filled, a word added to MY database by the list
    // tool beside it, and the first word (CAT in the demo's list 1) spelled to its praise
    // and video.
    t.push_back({"s", "frmSpellDatBase"});
    t.push_back({"1", "frmSpell"});
    t.push_back({"slash", "frmSpell", false, kLetter, false});
    t.push_back(click(60, 212, "frmSpell"));
    t.push_back(click(1040, 164, "frmSpell", false, 1.0));
    t.push_back({"c", "frmSpell", false, kLetter, false});
    t.push_back({"a", "frmSpell", false, kLetter, false});
    TourStep spelled{"t", "frmSpell", false, "the praise and the video play by themselves", false};
    spelled.video = true;
    t.push_back(spelled);
    t.push_back({"Escape", "frmMain", false, kCut});
    // The create wizard to its video stage: the first template of each stage, the video
    // template playing in the preview.
    t.push_back({"c", "frmSpell1DatBase"});
    t.push_back({"1", "frmnamespell"});
    t.push_back(click(896, 324, "frmnamespell", false, 1.5));
    t.push_back(click(664, 564, "frmnamespell"));
    t.push_back(click(896, 324, "frmnamespell", false, 1.5));
    t.push_back(click(664, 564, "frmnamespell"));
    TourStep video = click(896, 324, "frmnamespell", false, 8);
    video.why = "the preview plays by itself";
    video.video = true;
    t.push_back(video);
    t.push_back({"Escape", "frmMain", false, kCut});
    return t;
}

// The story reader, from its menu: each kind of reading, automatic and manual, and back.
inline std::vector<TourStep> readerTour() {
    TourStep wordManual{"m", "frmReadWM"};
    wordManual.pageAtFirstTick = true;
    return {
        {"w", "frmRead", false, "a choice on the same screen", false},
        {"a", "frmReadWA", false, kPlays},
        {"Escape", "frmRead", false, kCut},
        {"w", "frmRead", false, "a choice on the same screen", false},
        wordManual,
        {"Escape", "frmRead", false, kCut},
        {"p", "frmRead", false, "a choice on the same screen", false},
        {"a", "frmReadPA", false, kPlays},
        {"Escape", "frmRead", false, kCut},
        {"p", "frmRead", false, "a choice on the same screen", false},
        {"m", "frmReadPM", false, "its first page comes at its first tick, 500 ms after it shows"},
        {"Escape", "frmRead", false, kCut},
    };
}

}  // namespace bench
