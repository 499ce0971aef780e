#pragma once
// When the story reader's manual word reading puts up its page: at the first tick of its
// timer, which starts as the screen shows. Kept apart from the X11 code of the benches,
// whose macros the toolkit's headers cannot stand beside.

namespace bench {

// The interval of manual word reading's timer, in milliseconds, in the edition made for a
// screen `screenWidth` pixels wide: its page (picture, sentence and first word) comes that
// long after the screen shows.
int readerFirstTickMs(int screenWidth);

}  // namespace bench
