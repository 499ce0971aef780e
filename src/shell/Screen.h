#pragma once
// A screen object: it lives for the whole run. Loading builds its window and controls
// from the design (so every state label, tick counter and notice starts from its design
// value) and runs the load step; unloading runs the unload step and destroys the window,
// while the screen's own member variables keep their values for the next visit.

#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "layouts/Design.h"
#include "platform/Controls.h"
#include "platform/Platform.h"

namespace bs {

class App;

// A run-time error inside a handler (a word file that cannot be opened, a bad number in a
// state label). Screens with an error fallback catch it; others end the program with a
// message, as an unhandled error would.
struct RunTimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Screen {
  public:
    Screen(App& app, ScreenDesign design);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const QString& name() const { return design_.name; }
    bool isLoaded() const { return built_.window != nullptr; }
    bool isShown() const;

    // Show (loading first when not loaded), hide, unload (unload step, then the window
    // and its controls are gone). A screen shown in place of another one, which is hidden
    // right after, may take that one's window on the screen (see ScreenWindow).
    void show(Screen* replacing = nullptr);
    // Loaded when it is not, and its window shown minimised: out of the way, neither in
    // front nor taking the keyboard from the screen the child is on.
    void showMinimised();
    void hide();
    void unload();
    // While the screen is not loaded: makes its window and controls ahead, hidden, as a
    // load would make them, and draws its captions once off the screen. The next load
    // takes that window as it is (its fonts and letters ready) instead of making one while
    // the child waits. Nothing of the screen runs until then: its timers and its load step
    // come with the load.
    void warmUp();

    // Controls of the loaded window. A name that is not one of them is a fault of the
    // code: std::logic_error, which no screen's error fallback catches.
    Label& label(const QString& name);
    PictureBox& picture(const QString& name);
    TextBox& textBox(const QString& name);
    ListBox& list(const QString& name);
    PushButton& button(const QString& name);
    MediaPlayer& player(const QString& name);
    bool hasLabel(const QString& name) const;
    // Whether the loaded window has a control of any kind by that name.
    bool has(const QString& name) const;
    QString caption(const QString& name) { return label(name).caption(); }
    void setCaption(const QString& name, const QString& text) { label(name).setCaption(text); }
    // Any kind of control.
    void setShown(const QString& name, bool on) { control(name).setVisible(on); }
    bool shown(const QString& name) { return !control(name).isHidden(); }
    WindowTimer& timer(const QString& name);

    // Give a text box or list the keyboard focus; focusWindow gives it back to the window,
    // whose onKey then receives the keys again.
    void focus(const QString& control);
    void focusWindow();
    // The text box or list that has the keyboard focus; "" when the window has it.
    const QString& focusedControl() const { return focused_; }
    // tickCounter: the number in a state label, advanced by one and written back.
    int advance(const QString& counterLabel);
    // A number read from a state label; a caption that is no number is a run-time error.
    int number(const QString& stateLabelName);

    // Input as the window system delivers it, through the event gate.
    void deliverKey(int ch);
    void deliverClick(const QString& control);
    void deliverDoubleClick(const QString& control);
    void deliverFocusIn(const QString& control);
    void deliverCloseBox();
    void deliverMediaEnd(const QString& player);
    void deliverMediaError(const QString& player, const QString& message);

    ScreenWindow* window() const { return built_.window; }
    // Paints the screen and sends it to the X server now, rather than once the handler that
    // showed it is done: what the handler does next (a recording started) comes after.
    // Only for screens of labels and pictures (lists lay themselves out in events to come).
    void paintNow() const;
    const ScreenDesign& design() const { return design_; }

  protected:
    virtual void onLoad() {}
    // Every screen but the main menu: end the program if endOnUnload is -1, else set it
    // to -1.
    virtual void onUnload();
    virtual void onKey(int ch) { Q_UNUSED(ch); }
    // A click on a label, picture or button.
    virtual void onClick(const QString& control) { Q_UNUSED(control); }
    // A double click on a list.
    virtual void onDoubleClick(const QString& control) { Q_UNUSED(control); }
    // A text box or list got the keyboard focus.
    virtual void onFocusIn(const QString& control) { Q_UNUSED(control); }
    // A key typed into the focused text box or list: return ch to let the control have
    // it, another character to give it that one instead, or 0 to swallow it.
    virtual int onControlKey(const QString& control, int ch) {
        Q_UNUSED(control);
        return ch;
    }
    virtual void onMediaEnd(const QString& player) { Q_UNUSED(player); }
    virtual void onMediaError(const QString& player) { Q_UNUSED(player); }
    virtual void onTick(const QString& timer) { Q_UNUSED(timer); }
    // What a run-time error in a handler does. The default is that of a screen without
    // error handling: the error is shown and the program ends.
    virtual void onRunTimeError(const RunTimeError& e);

    App& app_;

  private:
    void guarded(const std::function<void()>& fn);
    // Loads the screen unless it is loaded; false when its load step left it again.
    bool load();
    // A window and its controls as made from the design: the loaded one, or one made
    // ahead for the next load. Gone with it: its players, then the window and its controls.
    struct Built {
        QPointer<ScreenWindow> window;
        // The one way the handlers of this window's controls reach the screen. Cut when
        // the window is unloaded or the screen ends: a window the toolkit deletes later
        // may still send events (a focus change as it goes), and they must reach nothing.
        std::shared_ptr<Screen*> link;
        std::map<QString, Label*> labels;
        std::map<QString, PictureBox*> pictures;
        std::map<QString, TextBox*> textBoxes;
        std::map<QString, ListBox*> lists;
        std::map<QString, PushButton*> buttons;
        std::map<QString, std::unique_ptr<MediaPlayer>> players;
        Built() = default;
        Built(const Built&) = delete;
        Built& operator=(const Built&) = delete;
        ~Built();
        void swap(Built& other);
    };
    void makeWindow();
    void buildControls(WindowContents* w, Edition e);
    // A handler for a control of the window being made: fn(screen, args...) while that
    // window's link holds, nothing (a default result) once it is cut.
    template <class Fn>
    auto linked(Fn fn) const;
    void makeTimers();
    QWidget& control(const QString& name);
    QWidget* findControl(const QString& name) const;
    // The filter of a text box or list: the screen's onControlKey now when the program is
    // free; while it is blocked the key is held and applied once it has been handled.
    int filterKey(const QString& control, int ch, std::function<void(int)> apply);
    [[noreturn]] void noControl(const char* kind, const QString& name) const;
    ScreenDesign design_;
    Built built_;  // the loaded window (none while the screen is not loaded)
    std::map<QString, std::unique_ptr<WindowTimer>> timers_;
    QString focused_;
    std::unique_ptr<Built> ready_;
    // Unloaded windows the toolkit has yet to delete; none outlives the screen.
    std::vector<QPointer<ScreenWindow>> leaving_;
    bool captionsDrawn_ = false;
};

}  // namespace bs
