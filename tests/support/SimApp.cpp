#include "support/SimApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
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

// A key press as the window system would make it for the character ch.
void sendCharKey(QWidget* w, int ch) {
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
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

}  // namespace

void SimApp::keyAt(double t, const QString& s, int ch) {
    Screen* scr = &screen(s);
    sim_->at(t, [scr, ch] {
        // Keys go where the keyboard focus is: a text box or list, else the window.
        if (!scr->isLoaded()) return;
        if (const QString c = scr->focusedControl(); !c.isEmpty() && scr->has(c)) {
            if (QWidget* w = controlWidget(*scr, c)) sendCharKey(w, ch);
        } else {
            scr->deliverKey(ch);
        }
    });
    if (t <= now()) sim_->runFor(0);
}

QWidget* SimApp::controlWidget(Screen& scr, const QString& control) {
    if (!scr.isLoaded()) return nullptr;
    for (QWidget* w : scr.window()->findChildren<QWidget*>(control))
        if (w->parentWidget() == scr.window()) return w;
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
    Screen* scr = &screen(s);
    sim_->at(now(), [scr, control] { scr->deliverClick(control); });
    sim_->runFor(0);
}

void SimApp::doubleClick(const QString& s, const QString& control) {
    onControl(s, control, [control](Screen& scr, QWidget&) { scr.deliverDoubleClick(control); });
}

void SimApp::focus(const QString& s, const QString& control) {
    onControl(s, control, [control](Screen& scr, QWidget&) { scr.focus(control); });
}

void SimApp::typeInto(const QString& s, const QString& control, const QString& text) {
    for (const QChar c : text) controlKey(s, control, c.unicode());
}

void SimApp::pasteInto(const QString& s, const QString& control, const QString& text) {
    onControl(s, control, [text](Screen&, QWidget& w) {
        if (auto* t = dynamic_cast<TextBox*>(&w)) t->paste(text);
    });
}

void SimApp::controlKey(const QString& s, const QString& control, int ch) {
    onControl(s, control, [ch](Screen&, QWidget& w) { sendCharKey(&w, ch); });
}

void SimApp::editKey(const QString& s, const QString& control, Qt::Key key) {
    onControl(s, control, [key](Screen&, QWidget& w) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &press);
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
