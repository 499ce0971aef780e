#include "shell/Screen.h"

#include <QCoreApplication>

#include "layouts/Painter.h"
#include "shell/App.h"

namespace bs {

Screen::Screen(App& app, ScreenDesign design) : app_(app), design_(std::move(design)) {}

Screen::~Screen() {
    timers_.clear();
    delete window_.data();
    finishBackgroundPictures();
}

bool Screen::isShown() const {
    return window_ && !window_->isHidden();
}

void Screen::build() {
    const Edition e = app_.edition();
    // The picture is painted beside the making and mapping of the window, and taken at its
    // first paint.
    prepaintBackground(design_, e);
    auto* w = new ScreenWindow(design_.caption, windowPixels(e), QPixmap());
    w->setBackgroundSource([this, e] { return backgroundPicture(design_, e); });
    window_ = w;
    for (const LabelDef& d : design_.labels) {
        auto* l = new Label(w);
        l->setObjectName(d.name);
        l->setGeometry(toPixels(placeFor(d.place, e)));
        l->setLabelFont(makeFont(valueFor(d.font, e)));
        l->setForeColor(vbColor(d.fore));
        l->setBackColor(vbColor(d.back));
        l->setTransparent(d.transparent);
        l->setBorder(d.border);
        l->setAlignment(d.align);
        l->setAutoSize(d.autoSize);
        l->setCaption(valueFor(d.caption, e));
        if (!d.tooltip.isEmpty()) l->setToolTip(d.tooltip);
        l->setVisible(d.visible);
        if (d.clickable) {
            const QString name = d.name;
            l->onClick = [this, name] { deliverClick(name); };
        } else {
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        labels_[d.name] = l;
    }
    w->setMovable(design_.movable);
    w->onKey = [this](int ch) { deliverKey(ch); };
    w->onCloseBox = [this] { deliverCloseBox(); };
    for (const TimerDef& t : design_.timers) {
        const QString name = t.name;
        auto timer = app_.platform().makeTimer(w, [this, name] { guarded([&] { onTick(name); }); });
        timer->setInterval(valueFor(t.interval, e));
        timer->setEnabled(t.enabled);
        timers_[name] = std::move(timer);
    }
}

void Screen::show() {
    if (!window_) {
        build();
        app_.platform().trace().log({"load", name()});
        guarded([&] { onLoad(); });
        if (!window_) return;  // the load step left the screen again
    }
    app_.platform().trace().log({"show", name()});
    window_->present();
    app_.setFocused(this);
}

void Screen::hide() {
    if (!window_) return;
    app_.platform().trace().log({"hide", name()});
    window_->hide();
    app_.lostFocus(this);
}

void Screen::unload() {
    if (!window_) return;
    app_.platform().trace().log({"unload", name()});
    onUnload();
    // The window may be in the middle of delivering the event that unloads it: hide it
    // now and let the toolkit delete it once that event is done.
    timers_.clear();
    labels_.clear();
    ScreenWindow* w = window_;
    window_ = nullptr;
    w->onKey = nullptr;
    w->onCloseBox = nullptr;
    w->hide();
    w->deleteLater();
    app_.lostFocus(this);
}

void Screen::onUnload() {
    if (app_.endOnUnload == -1) app_.platform().endProgram();
    app_.endOnUnload = -1;
}

Label& Screen::label(const QString& name) {
    auto it = labels_.find(name);
    if (it == labels_.end())
        throw RunTimeError("no control " + name.toStdString() + " on " +
                           this->name().toStdString());
    return *it->second;
}

bool Screen::hasLabel(const QString& name) const {
    return labels_.count(name) != 0;
}

WindowTimer& Screen::timer(const QString& name) {
    auto it = timers_.find(name);
    if (it == timers_.end()) throw RunTimeError("no timer " + name.toStdString());
    return *it->second;
}

int Screen::number(const QString& stateLabelName) {
    bool ok = false;
    const int n = caption(stateLabelName).trimmed().toInt(&ok);
    if (!ok) throw RunTimeError("type mismatch in " + stateLabelName.toStdString());
    return n;
}

int Screen::advance(const QString& counterLabel) {
    const int n = number(counterLabel) + 1;
    setCaption(counterLabel, QString::number(n));
    return n;
}

void Screen::guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const RunTimeError& e) {
        onRunTimeError(e);
    }
}

void Screen::onRunTimeError(const RunTimeError& e) {
    app_.message(QStringLiteral("Run-time error: ") + QString::fromStdString(e.what()));
    app_.platform().endProgram();
}

void Screen::deliverKey(int ch) {
    if (!window_) return;
    App* app = &app_;
    app_.platform().gate().key([app, ch] {
        Screen* s = app->focused();
        if (!s || !s->window_) return;
        app->platform().trace().log({"key", s->name(), QString::number(ch)});
        s->guarded([&] { s->onKey(ch); });
    });
}

void Screen::deliverClick(const QString& labelName) {
    if (!window_) return;
    app_.platform().gate().input(window_, [this, labelName] {
        if (!window_ || !hasLabel(labelName)) return;
        const Label& l = label(labelName);
        if (l.isHidden() || !l.isEnabled()) return;  // what is not shown takes no click
        guarded([&] { onClick(labelName); });
    });
}

void Screen::deliverCloseBox() {
    if (!window_) return;
    app_.platform().gate().input(window_, [this] {
        if (!window_) return;
        app_.closeBox(*this);
    });
}

}  // namespace bs
