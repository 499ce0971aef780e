#include "support/SimApp.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtEndian>

#include "platform/Wav.h"
#include "shell/Recordings.h"
#include "shell/WordFile.h"

namespace bs::test {

SimApp::SimApp(SimOptions o) : checkRecordings_(o.checkRecordings) {
    QDir(dir_.path()).mkpath("drive_c");
    QDir(dir_.path()).mkpath("programs");
    if (o.installFolders)
        for (const char* sub : {"wv", "ts", "wd", "av", "gf", "st"})
            QDir(dir_.path()).mkpath(QString("drive_c/twdemo/") + sub);
    sim_ = std::make_unique<SimPlatform>(dir_.path() + "/drive_c", dir_.path() + "/programs",
                                         o.startTime);
    sim_->setScreenSize(o.screen.value_or(editionInfo(o.edition).screen));
    app_ = std::make_unique<App>(*sim_, o.edition, o.program ? *o.program : mainProgram());
}

QStringList recordingsOutsideCatalogue(const Trace& trace, const QStringList& testRecordings) {
    QStringList out;
    for (const TraceEvent& e : trace.named("sound")) {
        const QString path = e.fields.value(2);
        if (path.isEmpty()) continue;  // a word with no recording names no file
        const QString p = comparablePath(path);
        // The words' recordings come with the word lists, the story's with the stories.
        if (p.startsWith("twdemo/av/") || p.startsWith("twdemo/st/")) continue;
        if (testRecordings.contains(p)) continue;
        if (!findRecording(path) && !out.contains(path)) out << path;
    }
    return out;
}

SimApp::~SimApp() {
    // Every recording the program asked for is one the catalogue lists.
    if (checkRecordings_)
        for (const QString& path : recordingsOutsideCatalogue(sim_->trace(), testRecordings_))
            ADD_FAILURE() << "a recording that is not in the catalogue: " << path.toStdString();
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString SimApp::host(const QString& drivePath) const {
    return sim_->drive().resolve(drivePath).value_or(QString());
}

void SimApp::writeFile(const QString& drivePath, const QByteArray& bytes) {
    QFile f(host(drivePath));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file");
    f.write(bytes);
}

QByteArray SimApp::readFile(const QString& drivePath) const {
    QFile f(host(drivePath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SimApp::writeWav(const QString& drivePath, double seconds) {
    testRecording(drivePath);
    // 8 kHz, 8-bit mono: one byte a sample keeps long test recordings small.
    const WavFormat format{.channels = 1, .rate = 8000, .bits = 8};
    writeFile(drivePath, wavBytes(format, QByteArray(int(seconds * format.rate), char(0x80))));
}

void SimApp::start() {
    app_->start();
    sim_->runFor(0);
}

Screen& SimApp::screen(const QString& name) {
    Screen* s = app_->find(name);
    if (!s) throw std::runtime_error("no screen " + name.toStdString());
    return *s;
}

void SimApp::key(const QString& s, int ch) {
    keyAt(now(), s, ch);
}

namespace {

// The widget a key reaches in a window, as the window system delivers it: the control
// with the keyboard focus, else the window itself. A window the simulated platform never
// makes active keeps a control it hid or disabled as its focus widget, where the window
// system would have taken the focus from it: the key goes to the window then.
QWidget* keyReceiver(ScreenWindow& window) {
    QWidget* f = window.focusWidget();
    return f && f->isVisible() && f->isEnabled() ? f : &window;
}

void sendKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(to, &release);
}

// A key press as the window system would make it for the character ch.
void sendCharKey(QWidget* to, int ch) {
    Qt::Key key = Qt::Key_unknown;
    QString text = QString(QChar(ch));
    switch (ch) {
        case 13:
            key = Qt::Key_Return;
            text = "\r";
            break;
        case 8:
            key = Qt::Key_Backspace;
            text = "\b";
            break;
        case 27:
            key = Qt::Key_Escape;
            text = QString(QChar(27));
            break;
        case 9:
            key = Qt::Key_Tab;
            text = "\t";
            break;
        default:
            if (ch >= 0x20 && ch < 0x7F) key = Qt::Key(QChar(ch).toUpper().unicode());
            break;
    }
    sendKey(to, key, Qt::NoModifier, text);
}

void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(to->mapTo(to->window(), at)),
                  QPointF(to->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &e);
}

// A click (or a double click) of the left button on a point of a window, where the window
// system delivers it: to the topmost widget there that takes the mouse, the release to
// the widget that had the press.
void clickWindow(QWidget& window, QPoint at, bool twice) {
    QWidget* to = window.childAt(at);
    if (!to) to = &window;
    const QPoint p = to->mapFrom(&window, at);
    sendMouse(to, QEvent::MouseButtonPress, p, Qt::LeftButton);
    sendMouse(to, QEvent::MouseButtonRelease, p, Qt::NoButton);
    if (!twice) return;
    sendMouse(to, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
    sendMouse(to, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

// A point of the window where the control shows, not covered by another one: its middle
// if it is free, else the first free point of a grid over it; its middle when it is
// covered whole.
QPoint visiblePoint(QWidget& window, QWidget& control) {
    const QRect r = control.rect();
    const QPoint middle = r.center();
    auto free = [&](QPoint p) {
        const QWidget* hit = window.childAt(control.mapTo(&window, p));
        return hit && (hit == &control || control.isAncestorOf(hit));
    };
    if (free(middle)) return control.mapTo(&window, middle);
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const QPoint p(r.left() + (r.width() - 1) * j / kSteps,
                           r.top() + (r.height() - 1) * i / kSteps);
            if (free(p)) return control.mapTo(&window, p);
        }
    return control.mapTo(&window, middle);
}

}  // namespace

void SimApp::keyAt(double t, const QString& s, int ch) {
    Screen* scr = &screen(s);
    sim_->at(t, [scr, ch] {
        // Only a window on the screen takes keys.
        if (ScreenWindow* w = scr->window(); w && w->isVisible()) sendCharKey(keyReceiver(*w), ch);
    });
    if (t <= now()) sim_->runFor(0);
}

void SimApp::closeBox(const QString& s) {
    Screen* scr = &screen(s);
    sim_->at(now(), [scr] {
        if (ScreenWindow* w = scr->window(); w && w->isVisible()) {
            QCloseEvent e;
            QCoreApplication::sendEvent(w, &e);
        }
    });
    sim_->runFor(0);
}

QWidget* SimApp::controlWidget(Screen& scr, const QString& control) {
    if (!scr.isLoaded()) return nullptr;
    for (QWidget* w : scr.window()->findChildren<QWidget*>(control))
        if (w->parentWidget() == &scr.window()->contents()) return w;
    return nullptr;
}

void SimApp::onControl(const QString& s, const QString& control,
                       std::function<void(Screen&, QWidget&)> action) {
    Screen* scr = &screen(s);
    if (!scr->has(control))
        throw std::logic_error("no control " + control.toStdString() + " on " + s.toStdString());
    sim_->at(now(), [scr, control, action] {
        if (!scr->isLoaded() || !scr->has(control)) return;
        if (QWidget* w = controlWidget(*scr, control)) action(*scr, *w);
    });
    sim_->runFor(0);
}

void SimApp::click(const QString& s, const QString& control) {
    clickAt(now(), s, control);
}

void SimApp::clickAt(double t, const QString& s, const QString& control) {
    Screen* scr = &screen(s);
    sim_->at(t, [scr, control] {
        // Where the control shows: one that is not shown takes no click.
        QWidget* c = controlWidget(*scr, control);
        if (!c || !c->isVisible()) return;
        clickWindow(*scr->window(), visiblePoint(*scr->window(), *c), false);
    });
    if (t <= now()) sim_->runFor(0);
}

void SimApp::doubleClick(const QString& s, const QString& control) {
    onControl(s, control, [](Screen& scr, QWidget& w) {
        auto* list = dynamic_cast<ListBox*>(&w);
        if (!list || !list->isVisible()) return;
        // On the list's chosen item, or its first when none is chosen.
        QListWidgetItem* item = list->currentItem() ? list->currentItem() : list->item(0);
        QWidget* view = list->viewport();
        const QPoint at = item ? list->visualItemRect(item).center() : view->rect().center();
        clickWindow(*scr.window(), view->mapTo(scr.window(), at), true);
    });
}

namespace {

// The user gives a control the keyboard focus. The window system tells the control so
// when its window is the active one, which a window of the simulated platform never is:
// the control is told as it would be.
void giveFocus(QWidget& w) {
    if (!w.isVisible() || !w.isEnabled() || w.window()->focusWidget() == &w) return;
    w.setFocus(Qt::OtherFocusReason);
    if (!w.hasFocus()) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&w, &in);
    }
}

}  // namespace

void SimApp::focus(const QString& s, const QString& control) {
    onControl(s, control, [](Screen&, QWidget& w) { giveFocus(w); });
}

void SimApp::typeInto(const QString& s, const QString& control, const QString& text) {
    for (const QChar c : text) controlKey(s, control, c.unicode());
}

void SimApp::pasteInto(const QString& s, const QString& control, const QString& text) {
    onControl(s, control, [text](Screen& scr, QWidget& w) {
        giveFocus(w);
        QGuiApplication::clipboard()->setText(text);
        sendKey(keyReceiver(*scr.window()), Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    });
}

void SimApp::controlKey(const QString& s, const QString& control, int ch) {
    onControl(s, control, [ch](Screen& scr, QWidget& w) {
        giveFocus(w);
        sendCharKey(keyReceiver(*scr.window()), ch);
    });
}

void SimApp::editKey(const QString& s, const QString& control, Qt::Key key) {
    onControl(s, control, [key](Screen& scr, QWidget& w) {
        giveFocus(w);
        sendKey(keyReceiver(*scr.window()), key, Qt::NoModifier, QString());
    });
}

std::vector<Heard> SimApp::heardSince(size_t mark) const {
    std::vector<Heard> out;
    const auto all = sounds();
    for (size_t i = mark; i < all.size(); ++i)
        out.push_back({all[i].time, all[i][1], all[i][2], all[i][3]});
    return out;
}

QStringList SimApp::soundLinesSince(size_t mark) const {
    QStringList out;
    for (const Heard& h : heardSince(mark)) out << h.mode + ' ' + h.path + ' ' + h.result;
    return out;
}

QStringList SimApp::shownScreens() {
    QStringList out;
    for (const char* n : {"frmMain", "frmABC", "frmAward", "frmHelp"})
        if (Screen* s = app_->find(n); s && s->isShown()) out << n;
    for (const auto& e : trace().named("show")) {
        Screen* s = app_->find(e[1]);
        if (s && s->isShown() && !out.contains(e[1])) out << e[1];
    }
    out.sort();
    return out;
}

void setAccent(SimApp& app, char accent) {
    WordRecord r = WordRecord::withWord("CLOWN");
    r.bytes[12] = accent;
    app.writeFile(wordfile::kDatabase1, QByteArray(r.bytes.data(), kRecordBytes));
}

}  // namespace bs::test
