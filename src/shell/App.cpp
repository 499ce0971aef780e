#include "shell/App.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "layouts/Painter.h"
#include "platform/Controls.h"

#ifndef BRAINSPROUT_SITE
#define BRAINSPROUT_SITE "https://www.brainsprout.example"
#endif

namespace bs {

namespace {
// Once the window of the screen left has been destroyed and the next screen painted, and
// before a child's next key is likely: a window takes a few milliseconds to make.
constexpr int kWarmUpAgainMs = 250;
}  // namespace

App::App(Platform& platform, Edition edition, const Program& program)
    : platform_(platform),
      edition_(edition),
      program_(program),
      sound_(platform),
      words_(platform.drive()) {
    platform_.setMessageTitle(program_.caption);
    if (program_.addScreens) program_.addScreens(*this);
}

App::~App() = default;

QString App::site() {
    return QStringLiteral(BRAINSPROUT_SITE);
}

Screen* App::find(const QString& name) {
    auto it = screens_.find(name);
    return it == screens_.end() ? nullptr : it->second.get();
}

QStringList App::screenNames() const {
    QStringList out;
    for (const auto& [name, screen] : screens_) out << name;
    return out;
}

void App::lostFocus(Screen* s) {
    if (focused_ != s) return;
    focused_ = nullptr;
    for (auto& [name, screen] : screens_)
        if (screen.get() != s && screen->isShown()) focused_ = screen.get();
}

void App::start() {
    const QSize s = platform_.screenSize();
    const EditionInfo& info = editionInfo(edition_);
    platform_.trace().log({"startup", program_.name == "reader" ? info.readerProgram : info.program,
                           QString("%1x%2").arg(s.width()).arg(s.height())});
    platform_.gate().run([this] {
        if (Screen* first = find(program_.startScreen)) first->show();
    });
    // Once the first screen is up, every other screen's picture is painted ahead (kept
    // packed: a few megabytes for all), so no first visit waits for its painting.
    platform_.whenSettled([this] {
        std::vector<ScreenDesign> designs;
        for (const auto& [name, screen] : screens_) designs.push_back(screen->design());
        prepaintBackgrounds(std::move(designs), edition_);
        // The picture decoders too: a first picture shown would otherwise load them.
        PictureBox::warmUpDecoders();
        warmUpNext(screenNames(), 0);
    });
}

void App::warmUpNext(QStringList names, int i) {
    // One screen a pass of the event loop, so a key pressed meanwhile waits for one at most.
    if (i >= names.size()) return;
    QTimer::singleShot(1, &life_, [this, names, i] {
        if (Screen* s = find(names[i])) s->warmUp();
        warmUpNext(names, i + 1);
    });
}

void App::warmUpLater(Screen& s) {
    later(kWarmUpAgainMs, [&s] { s.warmUp(); });
}

void App::later(int ms, std::function<void()> work) {
    platform_.whenSettled([ms, life = QPointer<QObject>(&life_), work = std::move(work)] {
        if (life) QTimer::singleShot(ms, life, work);
    });
}

void App::switchScreen(Screen& from, Screen& to, const std::function<void()>& startTarget) {
    to.show(&from);
    if (startTarget) startTarget();
    from.hide();
    endOnUnload = 0;
    from.unload();
}

void App::switchScreen(Screen& from, const QString& to, const std::function<void()>& startTarget) {
    Screen* target = find(to);
    if (!target) throw RunTimeError("no screen " + to.toStdString());
    switchScreen(from, *target, startTarget);
}

void App::switchScreenPainted(Screen& from, const QString& to) {
    switchScreen(from, to);
    if (const Screen* shown = find(to)) shown->paintNow();
}

void App::leaveActivity(Screen& from, const QString& to) {
    sound_.cutSound();
    switchScreen(from, to);
}

bool App::openChild(Screen& menu, const QString& child) {
    Screen* c = find(child);
    if (!c) return false;
    c->show(&menu);
    menu.hide();
    return true;
}

void App::unloadByCode(Screen& s) {
    endOnUnload = 0;
    s.unload();
}

bool App::handOver(const QString& programFile) {
    const QString host = platform_.drive().programPath(programFile);
    const bool ok = platform_.startProgram(host);
    platform_.trace().log({"spawn", programFile, host, ok ? "ok" : "failed"});
    if (!ok) {
        // The program goes on: a missing program file must not take this one down.
        message(QStringLiteral("Brainsprout could not start the program \"%1\".\n\nThe file %2 is "
                               "missing or cannot be run.")
                    .arg(QFileInfo(host).fileName(), host));
        return false;
    }
    platform_.endProgram();
}

void App::quit() {
    if (Screen* first = find(program_.startScreen)) first->hide();
    for (const QString& name : program_.quitOrder)
        if (Screen* s = find(name); s && s->isLoaded()) unloadByCode(*s);
    platform_.endProgram();
}

void App::closeBox(Screen& s) {
    // The main menu has no unload step: closing it leaves no screen open.
    if (s.name() == "frmMain") platform_.endProgram();
    s.unload();
}

void App::busyWait(double seconds) {
    platform_.trace().log({"wait", QString::number(seconds, 'f', 3)});
    platform_.blockFor(seconds);
}

void App::message(const QString& text) {
    platform_.trace().log({"message", text});
    platform_.messageBox(text);
}

}  // namespace bs
