#include "XKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include "BenchUtil.h"

namespace bench {

namespace {
using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
}  // namespace

XKeys::XKeys() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    lib_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (lib_) {
        fake_ = dlsym(lib_, "XTestFakeKeyEvent");
        fakeButton_ = dlsym(lib_, "XTestFakeButtonEvent");
    }
}

XKeys::~XKeys() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
    if (lib_) dlclose(lib_);
}

double XKeys::press(const char* keysym) {
    auto* d = static_cast<Display*>(display_);
    auto fake = reinterpret_cast<FakeKey>(fake_);
    const KeySym sym = XStringToKeysym(keysym);
    const KeyCode code = XKeysymToKeycode(d, sym);
    // A character on the shifted level of its key ("plus") is typed with Shift held.
    const bool shift =
        XkbKeycodeToKeysym(d, code, 0, 0) != sym && XkbKeycodeToKeysym(d, code, 0, 1) == sym;
    const KeyCode shiftCode = XKeysymToKeycode(d, XStringToKeysym("Shift_L"));
    if (shift) {
        fake(d, shiftCode, True, 0);
        XSync(d, False);
    }
    const double t0 = nowSeconds();
    fake(d, code, True, 0);
    XFlush(d);
    fake(d, code, False, 0);
    if (shift) fake(d, shiftCode, False, 0);
    // Handled by the server before the caller goes on: a focus change made next on another
    // connection could otherwise come first and send the key to the other window.
    XSync(d, False);
    return t0;
}

void XKeys::pointerTo(int x, int y) {
    auto* d = static_cast<Display*>(display_);
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    XSync(d, False);
}

double XKeys::click(int x, int y) {
    auto* d = static_cast<Display*>(display_);
    auto fake = reinterpret_cast<FakeButton>(fakeButton_);
    pointerTo(x, y);
    const double t0 = nowSeconds();
    fake(d, 1, True, 0);
    XFlush(d);
    fake(d, 1, False, 0);
    XSync(d, False);  // as a key's: handled before the caller goes on
    return t0;
}

}  // namespace bench
