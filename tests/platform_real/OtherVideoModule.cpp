// Video modules this program must refuse: one of another version of the interface, and one
// of an older build that has no versioned entry at all.
#include "platform/VideoModule.h"

#ifdef BS_TEST_NEWER_MODULE
namespace {
const bs::VideoModule kNewer{bs::kVideoModuleVersion + 1, nullptr, nullptr, nullptr};
}
const bs::VideoModule* bsVideoModule() {
    return &kNewer;
}
#else
extern "C" bs::MediaPlayer* bsMakeVideoPlayer(QWidget*) {
    return nullptr;
}
#endif
