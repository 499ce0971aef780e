/*
 * Finds the interval of the timer named readingCtl::kTimer in the manual word reading design, for
 * the edition that a screen width maps to. It returns 0 when no timer has that name.
 */
#include "PageView.h"

#include "layouts/ReaderDesigns.h"

namespace bench {

int readerFirstTickMs(int screenWidth) {
    // Widths are checked from the widest edition down: 1100 gives E1024, 1280 or more gives E1280,
    // and anything under 1024 gives E800.
    const bs::Edition e = screenWidth >= 1280   ? bs::Edition::E1280
                          : screenWidth >= 1024 ? bs::Edition::E1024
                                                : bs::Edition::E800;
    const bs::ScreenDesign d = bs::wordManualDesign();
    for (const bs::TimerDef& t : d.timers)
        if (t.name == bs::readingCtl::kTimer) return bs::valueFor(t.interval, e);
    return 0;
}

}  // namespace bench
