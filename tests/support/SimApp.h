#pragma once
// A main program on the simulated platform with a fresh temporary drive C: per test.

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "layouts/Edition.h"
#include "platform/SimPlatform.h"
#include "shell/App.h"
#include "shell/Recordings.h"
#include "support/Printers.h"

namespace bs::test {

struct SimOptions {
    Edition edition = Edition::E1280;
    std::optional<QSize> screen = std::nullopt;  // default: the edition's own
    bool installFolders = true;                  // twdemo with wv, ts, wd, av, gf, st
    double startTime = 1000.0;
    // Whether the end of the run checks that every recording asked for is catalogued.
    bool checkRecordings = true;
    const Program* program = nullptr;  // default: the main program
};

// One sound request of the trace: when, in which mode, which recording, with what result.
struct Heard {
    double time;
    QString mode, path, result;
};

class SimApp {
  public:
    explicit SimApp(SimOptions o = {});
    ~SimApp();

    SimPlatform& sim() { return *sim_; }
    App& app() { return *app_; }
    Trace& trace() { return sim_->trace(); }

    // The host path of a drive path (the file need not exist).
    QString host(const QString& drivePath) const;
    // A PCM WAV of the given length at a drive path.
    void writeWav(const QString& drivePath, double seconds);
    void writeFile(const QString& drivePath, const QByteArray& bytes);
    // A recording the test itself plays (the WAVs it writes count as such too): the check
    // that every recording asked for is catalogued passes it over.
    void testRecording(const QString& drivePath) { testRecordings_ << comparablePath(drivePath); }
    QByteArray readFile(const QString& drivePath) const;

    // Start the program (the main menu's load step) and let it settle.
    void start();
    Screen& screen(const QString& name);
    // Input as the user gives it, delivered now (or at time t) to the screen's window as
    // the window system's events, and handled in virtual time. A window that is not on
    // the screen takes none.
    // A key: to the control of the window that has the keyboard focus, else the window.
    void key(const QString& screen, int ch);
    void keyAt(double t, const QString& screen, int ch);
    // A click on a label, picture or button, where it shows (its middle, or a point no
    // other control covers): what lies at that point gets it.
    void click(const QString& screen, const QString& control);
    void clickAt(double t, const QString& screen, const QString& control);
    // A double click on a list's chosen item (its first when none is chosen).
    void doubleClick(const QString& screen, const QString& control);
    // The window's close box.
    void closeBox(const QString& screen);
    // The user gives a text box or list the keyboard focus.
    void focus(const QString& screen, const QString& control);
    // The user gives a text box or list the focus (unless it has it) and types characters
    // into it, one key each (each through its filter).
    void typeInto(const QString& screen, const QString& control, const QString& text);
    // A paste (Ctrl+V) into a text box (each character through its filter).
    void pasteInto(const QString& screen, const QString& control, const QString& text);
    // One key of a character into a text box or list (13 Enter, 8 Backspace, 27 Esc).
    void controlKey(const QString& screen, const QString& control, int ch);
    // A key without a character (arrows, Home/End, Page keys, Delete) into a text box or list.
    void editKey(const QString& screen, const QString& control, Qt::Key key);
    void run(double seconds) { sim_->runFor(seconds); }
    double now() const { return sim_->now(); }

    // Names of the screens shown now, in name order.
    QStringList shownScreens();
    // The sound events traced so far: (mode, path, result).
    std::vector<TraceEvent> sounds() const { return sim_->trace().named("sound"); }
    // A mark in the sound trace, and the sounds requested since such a mark, as records
    // or as "mode path result" lines for compact comparisons.
    size_t soundMark() const { return sounds().size(); }
    std::vector<Heard> heardSince(size_t mark) const;
    QStringList soundLinesSince(size_t mark) const;

    // The widget of a control of a loaded screen.
    static QWidget* controlWidget(Screen& screen, const QString& control);

  private:
    void onControl(const QString& screen, const QString& control,
                   std::function<void(Screen&, QWidget&)> action);
    QTemporaryDir dir_;
    bool checkRecordings_ = true;
    QStringList testRecordings_;
    std::unique_ptr<SimPlatform> sim_;
    std::unique_ptr<App> app_;
    QStringList names_;
};

// The recordings a trace asked for that the catalogue does not list (the words' and the
// stories' own recordings aside). Every SimApp fails its test when it has any.
QStringList recordingsOutsideCatalogue(const Trace& trace, const QStringList& testRecordings = {});

// Record 1 of "wd.ddt" holding the US/UK setting `accent` as its raw byte (a blank or a
// zero byte: no setting).
void setAccent(SimApp& app, char accent);

}  // namespace bs::test
