#pragma once
// Where the story reader's page view lies in its reading screens' windows: the page picture
// and the sentence under it, which a manual reading screen's first tick fills. Kept apart
// from the X11 code of the benches, whose macros the toolkit's headers cannot stand beside.

#include <vector>

namespace bench {

struct Area {
    int x = 0, y = 0, w = 0, h = 0;  // in the window, in pixels
};

// The page view's areas in the edition made for a screen `screenWidth` pixels wide.
std::vector<Area> readerPageView(int screenWidth);

}  // namespace bench
