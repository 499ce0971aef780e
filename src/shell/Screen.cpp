/*
 * Builds one screen's window from its design, shows and hides it, tears it down, and routes the
 * window's events into the screen's handlers. A screen's controls live in a Built set: warmUp can
 * build a set ahead into ready_, and load swaps that set in rather than building a new one. Every
 * callback a control holds is wrapped by linked(), so once the link is reset by unload or
 * destruction, events from a window that is still alive reach no screen. Input passes through the
 * platform's gate before a handler runs, and each handler runs inside guarded, which turns a
 * RunTimeError into a message and the end of the program.
 */
#include "shell/Screen.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTimer>
#include <utility>

#include "layouts/Painter.h"
#include "shell/App.h"

namespace bs {

namespace {
// How long an unloaded window waits before it is deleted (see unload()).
constexpr int kDestroyAfterMs = 150;
}  // namespace

// The link goes first, so nothing the controls send during teardown reaches a screen. The players
// go next, then the window, and the controls made inside its contents go with it.
Screen::Built::~Built() {
    link.reset();
    players.clear();
    delete window.data();
}

// Every member is swapped, so a whole built set moves between built_ and ready_. The link moves
// with it and still points at this screen, because both sets belong to the same screen.
void Screen::Built::swap(Built& other) {
    std::swap(window, other.window);
    link.swap(other.link);
    labels.swap(other.labels);
    pictures.swap(other.pictures);
    textBoxes.swap(other.textBoxes);
    lists.swap(other.lists);
    buttons.swap(other.buttons);
    players.swap(other.players);
}

Screen::Screen(App& app, ScreenDesign design) : app_(app), design_(std::move(design)) {}

// The same order as Built's destructor. It also deletes any window still waiting in leaving_ for
// its delayed deletion; entries already deleted are null, so deleting them does nothing.
Screen::~Screen() {
    built_.link.reset();
    ready_.reset();
    timers_.clear();
    built_.players.clear();
    delete built_.window.data();
    for (const QPointer<ScreenWindow>& w : leaving_) delete w.data();
    finishBackgroundPictures();
}

// The screen counts as shown only while it is loaded and its window is not hidden; a warmed-up
// window held in ready_ never counts.
bool Screen::isShown() const {
    return built_.window && !built_.window->isHidden();
}

namespace {

// Place, font and caption are taken for the edition. The caller wires up clicks and decides
// whether the label lets the mouse pass through.
Label* makeLabel(QWidget* parent, const LabelDef& d, Edition e) {
    auto* l = new Label(parent);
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
    return l;
}

}  // namespace

// A loaded screen is left alone. A second call while ready_ is already set skips the build and
// only repeats the label pass below.
void Screen::warmUp() {
    if (built_.window) return;
    if (!ready_) {
        makeWindow();
        // The native window is made now too, and every control polished by the style and
        // given its accessibility interface (which the toolkit makes for each control at its
        // first showing, screen reader or not), as its first showing would otherwise do.
        built_.window->winId();
        built_.window->ensurePolished();
        for (QWidget* c : built_.window->findChildren<QWidget*>()) {
            c->ensurePolished();
            // Opens the control's font, which a list's first layout would otherwise do.
            (void)QFontMetrics(c->font()).height();
#if QT_CONFIG(accessibility)
            QAccessible::queryAccessibleInterface(c);
#endif
        }
        // Moves the new set out of built_ into ready_, so the screen still counts as not loaded
        // (isShown is false and the deliver methods return early) until load swaps it back.
        ready_ = std::make_unique<Built>();
        built_.swap(*ready_);
    }
    // The first time, each label is drawn once into a picture of its own size: the fonts
    // it uses are opened and its letters rendered into the toolkit's caches, where they
    // stay for the run. The labels of a window made again are laid out for their paint.
    const bool draw = !std::exchange(captionsDrawn_, true);
    for (const auto& [name, l] : ready_->labels) {
        // Labels with nothing to draw are skipped: hidden ones, blank captions, and labels with no
        // area, which would make an empty image.
        if (l->isHidden() || l->caption().trimmed().isEmpty() || l->width() <= 0 ||
            l->height() <= 0)
            continue;
        if (!draw) {
            l->layOutAhead();
            continue;
        }
        // The image is a throwaway local; only the fonts and glyphs cached by rendering into it
        // are wanted.
        QImage img(l->size(), QImage::Format_RGB32);
        l->render(&img);
    }
}

template <class Fn>
auto Screen::linked(Fn fn) const {
    // The link is captured as a weak pointer. After the link is reset, the call runs nothing and
    // returns a default-made result: 0 for an int filter, or nothing for a void handler. The link
    // is taken when linked() is called, so makeWindow must make it before it wires up any
    // callback.
    return [to = std::weak_ptr<Screen*>(built_.link), fn](auto&&... args) {
        using Result = decltype(fn(std::declval<Screen&>(), std::forward<decltype(args)>(args)...));
        if (const std::shared_ptr<Screen*> s = to.lock())
            return fn(**s, std::forward<decltype(args)>(args)...);
        return Result();
    };
}

void Screen::makeWindow() {
    const Edition e = app_.edition();
    // A fresh link is made for each build, so callbacks held by an earlier window keep pointing at
    // the old link.
    built_.link = std::make_shared<Screen*>(this);
    // A design without a caption takes the program's caption. The design's own size in twips for
    // the edition wins over the edition's usual window size.
    const QString title = design_.caption.isEmpty() ? app_.program().caption : design_.caption;
    const std::optional<QSize> ownTwips = valueFor(design_.windowTwips, e);
    const QSize size =
        ownTwips ? QSize(twipsToPixels(ownTwips->width()), twipsToPixels(ownTwips->height()))
                 : windowPixels(e);
    auto* w = new ScreenWindow(title, size, QPixmap());
    if (!valueFor(design_.minimiseBox, e)) w->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    built_.window = w;
    // All the screen puts in the window goes into its contents, which a screen shown in
    // its place takes over whole.
    WindowContents* in = &w->contents();
    // Both background hooks reach the design through the link, like every other callback.
    in->backgroundSource = linked([e](Screen& s) { return backgroundPicture(s.design_, e); });
    in->backgroundPainter =
        linked([e](Screen& s, QImage& target, QPoint offset, const QRegion& area) {
            return paintBackgroundInto(target, offset, area, s.design_, e);
        });
    // Bottom to top: pictures, labels, text boxes, lists, buttons, video areas.
    for (const PictureDef& d : design_.pictures) {
        auto* p = new PictureBox(in);
        p->setObjectName(d.name);
        p->setGeometry(toPixels(placeFor(d.place, e)));
        p->setStretch(valueFor(d.stretch, e));
        // A stretched picture keeps its set size; a picture that is not stretched sizes itself to
        // its picture.
        p->setAutoSizeToPicture(!valueFor(d.stretch, e));
        p->setBorder(d.border);
        if (!d.tooltip.isEmpty()) p->setToolTip(d.tooltip);
        p->setVisible(d.visible);
        if (d.clickable) {
            const QString name = d.name;
            p->onClick = linked([name](Screen& s) { s.deliverClick(name); });
        } else {
            // A picture that takes no clicks lets the mouse through to whatever lies beneath it.
            p->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // Entries are stored with operator[], so a later definition with the same name replaces
        // the earlier one in the map.
        built_.pictures[d.name] = p;
    }
    for (const LabelDef& d : design_.labels) {
        auto* l = makeLabel(in, d, e);
        if (d.clickable) {
            const QString name = d.name;
            l->onClick = linked([name](Screen& s) { s.deliverClick(name); });
        } else {
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        built_.labels[d.name] = l;
    }
    // Text boxes, lists, buttons and video areas are made after the pictures and labels, so they
    // stack above them.
    buildControls(in, e);
    in->movable = design_.movable;
    in->onKey = linked([](Screen& s, int ch) { s.deliverKey(ch); });
    in->onCloseBox = linked([](Screen& s) { s.deliverCloseBox(); });
}

void Screen::makeTimers() {
    const Edition e = app_.edition();
    // The timers live as long as the controls, wherever those are shown (see show()).
    auto* life = new QObject(&built_.window->contents());
    for (const TimerDef& t : design_.timers) {
        const QString name = t.name;
        auto timer =
            app_.platform().makeTimer(life, [this, name] { guarded([&] { onTick(name); }); });
        timer->setInterval(valueFor(t.interval, e));
        timer->setEnabled(t.enabled);
        timers_[name] = std::move(timer);
    }
}

void Screen::buildControls(WindowContents* w, Edition e) {
    for (const TextBoxDef& d : design_.textBoxes) {
        auto* t = new TextBox(w);
        t->setObjectName(d.name);
        t->setGeometry(toPixels(placeFor(d.place, e)));
        t->setFont(makeFont(valueFor(d.font, e)));
        QPalette pal = t->palette();
        pal.setColor(QPalette::Text, vbColor(d.fore));
        pal.setColor(QPalette::Base, vbColor(d.back));
        t->setPalette(pal);
        // Right and Center map to their toolkit flags and anything else aligns left; the text is
        // always centred vertically.
        t->setAlignment(d.align == Align::Right    ? Qt::AlignRight | Qt::AlignVCenter
                        : d.align == Align::Center ? Qt::AlignHCenter | Qt::AlignVCenter
                                                   : Qt::AlignLeft | Qt::AlignVCenter);
        t->setReadOnly(d.readOnly);
        // A maxLength of 0 or less leaves the toolkit's own limit in place.
        if (d.maxLength > 0) t->setMaxLength(d.maxLength);
        t->setText(d.text);
        t->setVisible(d.visible);
        const QString name = d.name;
        QPointer<TextBox> box(t);
        // filterKey either answers at once or, when the gate is busy, applies the result later
        // through this callback. box is a QPointer, so a box deleted in the meantime is skipped.
        t->keyFilter = linked([name, box](Screen& s, int ch) {
            return s.filterKey(name, ch, [box](int r) {
                if (box) box->applyKey(r);
            });
        });
        t->onFocusIn = linked([name](Screen& s) { s.deliverFocusIn(name); });
        // Focus leaving a box clears focused_ only while it still names that box, so a focus-in
        // already recorded for another control is not wiped out.
        t->onFocusOut = linked([name](Screen& s) {
            if (s.focused_ == name) s.focused_.clear();
        });
        built_.textBoxes[d.name] = t;
    }
    for (const ListBoxDef& d : design_.lists) {
        auto* l = new ListBox(w);
        l->setObjectName(d.name);
        l->setGeometry(toPixels(placeFor(d.place, e)));
        l->setFont(makeFont(valueFor(d.font, e)));
        QPalette pal = l->palette();
        pal.setColor(QPalette::Text, vbColor(d.fore));
        pal.setColor(QPalette::Base, vbColor(d.back));
        l->setPalette(pal);
        l->setColumns(d.columns);
        l->setVisible(d.visible);
        const QString name = d.name;
        QPointer<ListBox> box(l);
        l->keyFilter = linked([name, box](Screen& s, int ch) {
            return s.filterKey(name, ch, [box](int r) {
                if (box) box->applyKey(r);
            });
        });
        l->onFocusIn = linked([name](Screen& s) { s.deliverFocusIn(name); });
        l->onFocusOut = linked([name](Screen& s) {
            if (s.focused_ == name) s.focused_.clear();
        });
        l->onDoubleClick = linked([name](Screen& s) { s.deliverDoubleClick(name); });
        built_.lists[d.name] = l;
    }
    for (const ButtonDef& d : design_.buttons) {
        auto* b = new PushButton(w);
        b->setObjectName(d.name);
        b->setGeometry(toPixels(placeFor(d.place, e)));
        b->setFont(makeFont(valueFor(d.font, e)));
        b->setText(valueFor(d.caption, e));
        b->setEnabled(d.enabled);
        b->setVisible(d.visible);
        const QString name = d.name;
        b->onClick = linked([name](Screen& s) { s.deliverClick(name); });
        built_.buttons[d.name] = b;
    }
    for (const MediaDef& d : design_.players) {
        auto p = app_.platform().makePlayer(w);
        p->widget()->setObjectName(d.name);
        p->widget()->setGeometry(toPixels(placeFor(d.place, e)));
        p->widget()->setVisible(d.visible);
        const QString name = d.name;
        p->onEnd = linked([name](Screen& s) { s.deliverMediaEnd(name); });
        p->onError = linked([name](Screen& s, QString m) { s.deliverMediaError(name, m); });
        built_.players[d.name] = std::move(p);
    }
    // Runs after every control exists. control() throws for a name that was not built.
    for (const QString& name : design_.inFront) control(name).raise();
}

// An already loaded screen returns at once. Otherwise the warmed-up set is taken if there is one,
// or a window is built; then the timers are made and onLoad runs.
bool Screen::load() {
    if (!built_.window) {
        if (ready_) {
            built_.swap(*ready_);
            ready_.reset();
        } else {
            makeWindow();
        }
        // Focus recorded during an earlier load is forgotten.
        focused_.clear();
        makeTimers();
        app_.platform().trace().log({"load", name()});
        guarded([&] { onLoad(); });
    }
    return built_.window != nullptr;  // the load step may have left the screen again
}

void Screen::showMinimised() {
    if (!load()) return;
    app_.platform().trace().log({"minimise", name()});
    app_.platform().minimise(built_.window);
}

void Screen::show(Screen* replacing) {
    if (!load()) return;
    app_.platform().trace().log({"show", name()});
    const bool centred = valueFor(design_.centred, app_.edition());
    // replacing is the screen whose place this one takes. When there is none, when it is this
    // screen, or when its window cannot take these contents, this screen presents its own window.
    ScreenWindow* shown = replacing && replacing != this ? replacing->built_.window : nullptr;
    if (shown && shown->canTakeContentsOf(*built_.window)) {
        // The screen being left gives up its place on the screen: this screen's controls
        // move into its window and its own into this screen's hidden one, which it keeps.
        shown->exchangeContents(*built_.window, centred);
        // After the exchange, this screen owns the window that is on show, and the replaced screen
        // owns the hidden one.
        std::swap(built_.window, replacing->built_.window);
    } else {
        built_.window->present(centred);
    }
    app_.setFocused(this);
}

void Screen::paintNow() const {
    if (built_.window) built_.window->paintNow();
}

// Hides the window but keeps it loaded, so the controls and their state stay, and the app drops
// its focus on this screen.
void Screen::hide() {
    if (!built_.window) return;
    app_.platform().trace().log({"hide", name()});
    built_.window->hide();
    app_.lostFocus(this);
}

void Screen::unload() {
    if (!built_.window) return;
    app_.platform().trace().log({"unload", name()});
    // onUnload runs first, while the controls can still be reached.
    onUnload();
    // The window may be in the middle of delivering the event that unloads it: hide it
    // now and let the toolkit delete it once that event is done.
    timers_.clear();
    built_.players.clear();
    built_.labels.clear();
    built_.pictures.clear();
    built_.textBoxes.clear();
    built_.lists.clear();
    built_.buttons.clear();
    focused_.clear();
    ScreenWindow* w = built_.window;
    // The pointer is cleared before the link is reset, so anything queued in the gate finds no
    // window and returns.
    built_.window = nullptr;
    built_.link.reset();  // what the window still sends reaches nothing
    w->hide();
    // Destroyed once the next screen has had time to show: taking the window and its
    // picture down is work the switch to the next screen need not wait for.
    QTimer::singleShot(kDestroyAfterMs, w, &QObject::deleteLater);
    // Entries whose windows are already deleted are pruned first, so leaving_ holds only windows
    // that are still waiting.
    std::erase_if(leaving_, [](const QPointer<ScreenWindow>& p) { return p.isNull(); });
    leaving_.emplace_back(w);
    app_.lostFocus(this);
    // Asks the app to build a new set ahead for this screen's next load.
    app_.warmUpLater(*this);
}

void Screen::onUnload() {
    // An endOnUnload of -1 ends the program. Resetting it to -1 afterwards means the next unload
    // of any screen ends the program too, unless the value is changed again before then.
    if (app_.endOnUnload == -1) app_.platform().endProgram();
    app_.endOnUnload = -1;
}

// Always throws: it names the kind of control, the control and the screen, and adds "(not loaded)"
// when there is no window. The accessors below rely on it never returning.
void Screen::noControl(const char* kind, const QString& name) const {
    throw std::logic_error(std::string("no ") + kind + " " + name.toStdString() + " on " +
                           this->name().toStdString() + (built_.window ? "" : " (not loaded)"));
}

namespace {
template <class M>
auto* lookUp(const M& m, const QString& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : &*it->second;
}
}  // namespace

Label& Screen::label(const QString& name) {
    if (auto* c = lookUp(built_.labels, name)) return *c;
    noControl("label", name);
}

PictureBox& Screen::picture(const QString& name) {
    if (auto* c = lookUp(built_.pictures, name)) return *c;
    noControl("picture", name);
}

TextBox& Screen::textBox(const QString& name) {
    if (auto* c = lookUp(built_.textBoxes, name)) return *c;
    noControl("text box", name);
}

ListBox& Screen::list(const QString& name) {
    if (auto* c = lookUp(built_.lists, name)) return *c;
    noControl("list", name);
}

PushButton& Screen::button(const QString& name) {
    if (auto* c = lookUp(built_.buttons, name)) return *c;
    noControl("button", name);
}

MediaPlayer& Screen::player(const QString& name) {
    if (auto* c = lookUp(built_.players, name)) return *c;
    noControl("player", name);
}

// The kinds are searched in this order, so if two kinds share a name the earlier kind wins. A
// player is found through its widget.
QWidget* Screen::findControl(const QString& name) const {
    if (auto* c = lookUp(built_.labels, name)) return c;
    if (auto* c = lookUp(built_.pictures, name)) return c;
    if (auto* c = lookUp(built_.textBoxes, name)) return c;
    if (auto* c = lookUp(built_.lists, name)) return c;
    if (auto* c = lookUp(built_.buttons, name)) return c;
    if (auto* c = lookUp(built_.players, name)) return c->widget();
    return nullptr;
}

QWidget& Screen::control(const QString& name) {
    if (QWidget* c = findControl(name)) return *c;
    noControl("control", name);
}

bool Screen::has(const QString& name) const {
    return findControl(name) != nullptr;
}

// focused_ tracks only text boxes and lists. For any other name the control just takes the focus
// and nothing is recorded; control() throws for an unknown name.
void Screen::focus(const QString& name) {
    QWidget* c = nullptr;
    if (auto* t = lookUp(built_.textBoxes, name))
        c = t;
    else if (auto* l = lookUp(built_.lists, name))
        c = l;
    if (!c) {
        // A button takes the focus; keys still reach onKey.
        control(name).setFocus();
        focused_.clear();
        return;
    }
    // Nothing to do when the box is already recorded and actually holds the focus.
    if (focused_ == name && c->hasFocus()) return;
    c->setFocus(Qt::OtherFocusReason);
    // A window the window system has not made active reports no focus change: the
    // control has the focus for the program all the same.
    if (focused_ != name) deliverFocusIn(name);
}

// Gives the window itself the keyboard focus, with no control recorded.
void Screen::focusWindow() {
    focused_.clear();
    if (built_.window) built_.window->setFocus(Qt::OtherFocusReason);
}

bool Screen::hasLabel(const QString& name) const {
    return built_.labels.count(name) != 0;
}

WindowTimer& Screen::timer(const QString& name) {
    auto it = timers_.find(name);
    if (it == timers_.end())
        throw std::logic_error("no timer " + name.toStdString() + " on " +
                               this->name().toStdString());
    return *it->second;
}

// The caption is trimmed and then read as an integer, so " 7 " gives 7. Text that is not a number,
// including an empty caption, raises a RunTimeError, which guarded turns into the end of the
// program.
int Screen::number(const QString& stateLabelName) {
    bool ok = false;
    const int n = caption(stateLabelName).trimmed().toInt(&ok);
    if (!ok) throw RunTimeError("type mismatch in " + stateLabelName.toStdString());
    return n;
}

// A caption of "7" becomes "8" and the method returns 8.
int Screen::advance(const QString& counterLabel) {
    const int n = number(counterLabel) + 1;
    setCaption(counterLabel, QString::number(n));
    return n;
}

// Only RunTimeError is caught; the logic_error thrown by noControl or timer passes on to the
// caller.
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
    if (!built_.window) return;
    App* app = &app_;
    // When the gate runs the key, it goes to whichever screen the app has focused at that moment,
    // not necessarily this one. The code checks again that that screen is still loaded, because
    // screens may load or unload in between.
    app_.platform().gate().key([app, ch] {
        Screen* s = app->focused();
        if (!s || !s->built_.window) return;
        app->platform().trace().log({"key", s->name(), QString::number(ch)});
        s->guarded([&] { s->onKey(ch); });
    });
}

void Screen::deliverClick(const QString& name) {
    if (!built_.window) return;
    app_.platform().gate().input(built_.window, [this, name] {
        // The window and the control are looked up again when the gate runs the click, because
        // either may be gone by then.
        const QWidget* c = built_.window ? findControl(name) : nullptr;
        if (!c || c->isHidden() || !c->isEnabled()) return;  // what is not shown takes no click
        guarded([&] { onClick(name); });
    });
}

void Screen::deliverDoubleClick(const QString& name) {
    if (!built_.window) return;
    app_.platform().gate().input(built_.window, [this, name] {
        const QWidget* c = built_.window ? findControl(name) : nullptr;
        if (!c || c->isHidden() || !c->isEnabled()) return;
        app_.platform().trace().log({"dblclick", this->name(), name});
        guarded([&] { onDoubleClick(name); });
    });
}

void Screen::deliverFocusIn(const QString& name) {
    if (!built_.window) return;
    // focused_ is set at once; the screen's handler runs only later, when the gate gets to it.
    focused_ = name;
    app_.platform().gate().input(built_.window, [this, name] {
        if (!built_.window || !findControl(name)) return;
        guarded([&] { onFocusIn(name); });
    });
}

int Screen::filterKey(const QString& name, int ch, std::function<void(int)> apply) {
    if (!built_.window) return 0;
    EventGate& gate = app_.platform().gate();
    auto handle = [this, name, ch] {
        int r = 0;
        if (!built_.window || !findControl(name)) return r;
        app_.platform().trace().log({"key", this->name(), QString::number(ch), name});
        guarded([&] { r = onControlKey(name, ch); });
        return r;
    };
    // When the gate is idle, the handler runs now, the work it queued is drained, and the result
    // goes straight back to the control. The result is 0 if the program ended along the way.
    if (gate.idle()) {
        int r = 0;
        gate.run([&] { r = handle(); });
        gate.drain();
        return gate.ended() ? 0 : r;
    }
    // Otherwise the key is queued and 0 is returned, so the control does nothing now. A nonzero
    // result from the handler is applied later through apply, and a result of 0 applies nothing.
    gate.input(built_.window, [handle, apply] {
        if (const int r = handle()) apply(r);
    });
    return 0;
}

void Screen::deliverMediaEnd(const QString& name) {
    if (!built_.window) return;
    app_.platform().gate().input(built_.window, [this, name] {
        if (!built_.window || !findControl(name)) return;
        app_.platform().trace().log({"media-end", this->name(), name});
        guarded([&] { onMediaEnd(name); });
    });
}

void Screen::deliverMediaError(const QString& name, const QString& message) {
    if (!built_.window) return;
    app_.platform().gate().input(built_.window, [this, name, message] {
        if (!built_.window || !findControl(name)) return;
        app_.platform().trace().log({"media-error", this->name(), name, message});
        // The message goes to the trace; the screen's handler is given only the control's name.
        guarded([&] { onMediaError(name); });
    });
}

void Screen::deliverCloseBox() {
    if (!built_.window) return;
    app_.platform().gate().input(built_.window, [this] {
        if (!built_.window) return;
        // The app decides what the close box does for this screen.
        app_.closeBox(*this);
    });
}

}  // namespace bs
