#pragma once
// What the video module (bs_video.so, built beside the programs) gives the program. The
// program checks the version before it uses anything else of the module: a module left
// from another build is refused with a reason, never called into.

#include "platform/Platform.h"

class QWidget;

namespace bs {

// One more whenever this table or the MediaPlayer interface changes.
inline constexpr int kVideoModuleVersion = 1;

struct VideoModule {
    int version;
    // Off the program's thread: starts the media library (on a new user's first run it
    // builds its plugin cache) and loads what a clip needs, decoding the sample clip at
    // sampleUrl once when one is given (null: none).
    void (*prepare)(const char* sampleUrl);
    // On the program's thread once prepare has run, step by step from 0: makes what is
    // left of the player machinery ready, each step short enough for no key to notice.
    // False once there is no step left.
    bool (*warm)(int step);
    // A player for the area, owned by the caller.
    MediaPlayer* (*makePlayer)(QWidget* area);
};

}  // namespace bs

// The module's one entry point.
extern "C" const bs::VideoModule* bsVideoModule();
