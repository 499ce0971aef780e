#pragma once
// The running program (the main program or the story reader): its edition, platform, sound channel,
// word files, screens and the program-wide rules for changing screens and ending.

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "layouts/Edition.h"
#include "platform/Platform.h"
#include "shell/Screen.h"
#include "shell/SoundChannel.h"
#include "shell/WordFile.h"

namespace bs {

class App;

// A program on the one application core: its screens, the screen it starts with, the
// screens its Quit unloads (in order) and the caption of its windows.
struct Program {
    QString name;     // "main" / "reader"
    QString caption;  // of every window whose design names none
    std::function<void(App&)> addScreens;
    QString startScreen;             // loaded and shown by App::start()
    std::vector<QString> quitOrder;  // screens unloaded in order by App::quit()
};

// The two programs (built in the programs library, beside the executables).
const Program& mainProgram();
const Program& readerProgram();

class App {
  public:
    // Builds the program's screens.
    App(Platform& platform, Edition edition, const Program& program);
    ~App();

    Platform& platform() { return platform_; }
    Edition edition() const { return edition_; }
    const Program& program() const { return program_; }
    SoundChannel& sound() { return sound_; }
    const WordFiles& words() const { return words_; }

    // 0 or -1: an unload performed by code never ends the program, a close box always does.
    std::int16_t endOnUnload = 0;

    // Screens by name; a screen that is not built is simply absent.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto s = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *s;
        screens_[ref.name()] = std::move(s);
        return ref;
    }
    Screen* find(const QString& name);
    // The names of the program's screens, in name order.
    QStringList screenNames() const;
    template <class T>
    T* get(const QString& name) {
        return dynamic_cast<T*>(find(name));
    }

    // The screen whose window has the keyboard focus: the one shown last, while it is shown.
    Screen* focused() const { return focused_; }
    void setFocused(Screen* s) { focused_ = s; }
    // A screen hidden or unloaded gives the focus up to another shown screen, if any.
    void lostFocus(Screen* s);

    // Start: the program's start screen (for the main program, the main menu, whose load
    // step does the hand-over and first run).
    void start();

    // Show the target, (start its timed sequence), hide the current screen, unload it.
    void switchScreen(Screen& from, Screen& to, const std::function<void()>& startTarget = {});
    void switchScreen(Screen& from, const QString& to,
                      const std::function<void()>& startTarget = {});
    // The same, the target then painted and sent to the X server at once: what the caller
    // does next (a recording read and started) comes after the child sees the screen.
    void switchScreenPainted(Screen& from, const QString& to);
    // Leave an activity for its parent: cut the sound, then switch.
    void leaveActivity(Screen& from, const QString& to);
    // A resident menu opens a child: show it, hide the menu (which stays loaded). False
    // when the child screen is not part of this program.
    bool openChild(Screen& menu, const QString& child);
    // Unload a screen by code: never ends the program.
    void unloadByCode(Screen& s);
    // Start a program file by its drive path and end this program. When it cannot be
    // started the error is shown and the program goes on (returns false).
    bool handOver(const QString& programFile);
    // The program's Quit: hide the start screen, unload the open screens in the program's
    // order and end.
    [[noreturn]] void quit();
    // A screen's close box ends the program.
    void closeBox(Screen& s);

    // Wait the given seconds handling nothing.
    void busyWait(double seconds);
    void message(const QString& text);

    // The product web site, and a page of it.
    static QString site();

    // A screen just unloaded makes its window ahead again for its next visit, once the
    // switch away from it is done (and only while it is still not loaded).
    void warmUpLater(Screen& s);
    // Work that makes a likely next step quicker, done a little after the screen now
    // shown is painted. Only the real platform does it: it changes nothing a child sees
    // but how soon.
    void later(int ms, std::function<void()> work);

  private:
    // Makes the windows of the named screens ahead, from the i-th on.
    void warmUpNext(QStringList names, int i);
    Platform& platform_;
    Edition edition_;
    const Program& program_;
    SoundChannel sound_;
    WordFiles words_;
    std::map<QString, std::unique_ptr<Screen>> screens_;
    Screen* focused_ = nullptr;
    // The context of the work left for later: gone first when the program object ends,
    // so none of that work runs on screens that are no more.
    QObject life_;
};

}  // namespace bs
