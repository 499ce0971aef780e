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
    bool isLoaded() const { return window_ != nullptr; }
    bool isShown() const;

    // Show (loading first when not loaded), hide, unload (unload step, then the window
    // and its controls are gone).
    void show();
    void hide();
    void unload();

    // Controls of the loaded window.
    Label& label(const QString& name);
    bool hasLabel(const QString& name) const;
    QString caption(const QString& name) { return label(name).caption(); }
    void setCaption(const QString& name, const QString& text) { label(name).setCaption(text); }
    void setShown(const QString& name, bool on) { label(name).setVisible(on); }
    bool shown(const QString& name) { return !label(name).isHidden(); }
    WindowTimer& timer(const QString& name);
    // tickCounter: the number in a state label, advanced by one and written back.
    int advance(const QString& counterLabel);
    // A number read from a state label; a caption that is no number is a run-time error.
    int number(const QString& stateLabelName);

    // Input as the window system delivers it, through the event gate.
    void deliverKey(int ch);
    void deliverClick(const QString& labelName);
    void deliverCloseBox();

    ScreenWindow* window() const { return window_; }
    const ScreenDesign& design() const { return design_; }

  protected:
    virtual void onLoad() {}
    // Every screen but the main menu: end the program if endOnUnload is -1, else set it
    // to -1.
    virtual void onUnload();
    virtual void onKey(int ch) { Q_UNUSED(ch); }
    virtual void onClick(const QString& label) { Q_UNUSED(label); }
    virtual void onTick(const QString& timer) { Q_UNUSED(timer); }
    // What a run-time error in a handler does. The default is that of a screen without
    // error handling: the error is shown and the program ends.
    virtual void onRunTimeError(const RunTimeError& e);

    App& app_;

  private:
    void guarded(const std::function<void()>& fn);
    void build();
    ScreenDesign design_;
    QPointer<ScreenWindow> window_;
    std::map<QString, Label*> labels_;
    std::map<QString, std::unique_ptr<WindowTimer>> timers_;
};

}  // namespace bs
