#pragma once
// Key presses through the X server with the XTest extension (loaded at run time when the
// library is there), the whole path a real key takes. Kept apart from Qt: Xlib's macros
// clash with Qt's headers.

namespace bench {

class XKeys {
  public:
    XKeys();  // on $DISPLAY
    ~XKeys();
    XKeys(const XKeys&) = delete;
    XKeys& operator=(const XKeys&) = delete;
    bool available() const { return fake_ != nullptr; }
    // Press and release a key by its keysym name ("a", "Escape"); returns the monotonic
    // time (nowSeconds) at which the press was sent.
    double press(const char* keysym);
    // Put the pointer at a place of the screen (the focus may follow it).
    void pointerTo(int x, int y);
    // A left click at a place of the screen; returns the time the press was sent.
    double click(int x, int y);

  private:
    void* display_ = nullptr;
    void* lib_ = nullptr;
    void* fake_ = nullptr;
    void* fakeButton_ = nullptr;
};

}  // namespace bench
