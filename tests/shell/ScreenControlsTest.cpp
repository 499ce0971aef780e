// Pictures, text boxes, lists, buttons and video areas of a screen, driven through the
// simulated platform: their events reach the screen through the event gate, keys go to
// the control with the focus, and a wrong control name fails loudly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWindow>

#include "layouts/Painter.h"
#include "support/Avi.h"
#include "support/SimApp.h"

namespace bs {
namespace {

const QString kProbe = QStringLiteral("frmProbe");

ScreenDesign probeDesign() {
    ScreenDesign d;
    d.name = kProbe;
    d.pictures = {{.name = "Pic", .place = {{300, 300, 3000, 1500}}},
                  {.name = "Plain", .place = {{300, 2000, 1500, 1500}}, .stretch = {false}},
                  {.name = "Hidden", .place = {{300, 4000, 1500, 1500}}, .visible = false}};
    d.labels = {{.name = "Over", .place = {{600, 600, 600, 300}}, .caption = {"over"}}};
    d.textBoxes = {
        {.name = "Word", .place = {{4000, 300, 3000, 400}}, .maxLength = 8},
        {.name = "Shown", .place = {{4000, 900, 3000, 400}}, .readOnly = true, .text = "fixed"}};
    d.lists = {{.name = "Words", .place = {{4000, 1500, 3000, 3000}}},
               {.name = "Grid", .place = {{8000, 1500, 6000, 3000}}, .columns = 3}};
    d.buttons = {
        {.name = "Ok", .place = {{4000, 5000, 1200, 500}}, .caption = {"OK"}},
        {.name = "Off", .place = {{5400, 5000, 1200, 500}}, .caption = {"Off"}, .enabled = false}};
    d.players = {{.name = "Clip", .place = {{8000, 6000, 4800, 3600}}, .visible = true}};
    d.timers = {{.name = "Tmr", .interval = {1000}}};
    d.inFront = {"Pic"};
    return d;
}

// A screen that writes down what reaches it.
class ProbeScreen final : public Screen {
  public:
    explicit ProbeScreen(App& app) : Screen(app, probeDesign()) {}
    QStringList seen;
    std::function<void()> onClickAction;
    double controlKeyTime = -1;

  protected:
    void onKey(int ch) override { seen << QString("key %1").arg(ch); }
    void onClick(const QString& c) override {
        seen << "click " + c;
        if (onClickAction) onClickAction();
    }
    void onDoubleClick(const QString& c) override { seen << "dblclick " + c; }
    void onFocusIn(const QString& c) override { seen << "focus " + c; }
    int onControlKey(const QString& c, int ch) override {
        seen << QString("ctlkey %1 %2").arg(c).arg(ch);
        controlKeyTime = app_.platform().now();
        if (c != "Word") return ch;
        if (ch >= '0' && ch <= '9') return 0;  // no digits in a word
        return QChar(ch).toUpper().unicode();
    }
    void onMediaError(const QString& p) override { seen << "error " + p; }
    void onMediaEnd(const QString& p) override {
        seen << QString("end %1 at %2").arg(p).arg(app_.platform().now(), 0, 'f', 2);
    }
};

class ScreenControls : public ::testing::Test {
  protected:
    void SetUp() override {
        probe = &a.app().add<ProbeScreen>();
        probe->show();
        a.run(0);
    }
    // A picture file of the given format written under a ".jpg" name.
    QString writePicture(const QString& drivePath, const char* format, QSize size) {
        QByteArray bytes;
        if (QByteArray(format) == "GIF") {
            // One white pixel (Qt reads GIF but does not write it).
            bytes = QByteArray::fromHex(
                "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401"
                "003b");
        } else {
            QImage img(size, QImage::Format_RGB32);
            img.fill(Qt::red);
            QBuffer buf(&bytes);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, format);
        }
        a.writeFile(drivePath, bytes);
        return a.host(drivePath);
    }
    test::SimApp a;
    ProbeScreen* probe = nullptr;
};

// A screen whose window is made ahead: it counts its loads and its timer's ticks.
class AheadScreen final : public Screen {
  public:
    explicit AheadScreen(App& app) : Screen(app, design()) {}
    int loads = 0, ticks = 0;

    QList<int> keys;

  protected:
    void onLoad() override { ++loads; }
    void onTick(const QString&) override { ++ticks; }
    void onKey(int ch) override { keys << ch; }

  private:
    static ScreenDesign design() {
        ScreenDesign d = probeDesign();
        d.name = "frmAhead";
        d.timers = {{.name = "Tmr", .interval = {1000}, .enabled = true}};
        return d;
    }
};

int screenWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += dynamic_cast<ScreenWindow*>(w) != nullptr;
    return n;
}

TEST_F(ScreenControls, AWindowMadeAheadRunsNothingUntilItsLoadAndIsAsItsDesignHasIt) {
    auto& s = a.app().add<AheadScreen>();
    s.warmUp();
    a.run(5);
    EXPECT_FALSE(s.isLoaded());
    EXPECT_EQ(s.loads, 0);
    EXPECT_EQ(s.ticks, 0);
    EXPECT_THROW(s.label("Over"), std::logic_error);  // no controls before the load
    const int windows = screenWindows();
    s.show();
    a.run(3.5);
    EXPECT_EQ(screenWindows(), windows);  // it took the window made ahead
    EXPECT_EQ(s.loads, 1);
    EXPECT_EQ(s.ticks, 3);  // the timer runs from the load on

    // What a visit changed is gone at the next one, made ahead again in between.
    s.setCaption("Over", "changed");
    s.textBox("Word").setText("ABC");
    s.setShown("Hidden", true);
    s.timer("Tmr").setEnabled(false);
    s.unload();
    s.warmUp();
    a.run(2);
    s.show();
    EXPECT_EQ(s.caption("Over"), "over");
    EXPECT_EQ(s.textBox("Word").text(), "");
    EXPECT_FALSE(s.shown("Hidden"));
    a.run(1.5);
    EXPECT_EQ(s.ticks, 4);
    EXPECT_EQ(s.loads, 2);
}

void pressOn(QWidget* window, int ch) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key(QChar(ch).toUpper().unicode()), Qt::NoModifier,
                    QString(QChar(ch)));
    QCoreApplication::sendEvent(window, &press);
}

TEST_F(ScreenControls, AScreenShownInPlaceOfAnotherTakesItsWindowOnTheScreen) {
    auto& s = a.app().add<AheadScreen>();
    QPointer<ScreenWindow> onScreen = probe->window();
    ASSERT_TRUE(a.app().openChild(*probe, "frmAhead"));
    a.run(0);
    // The window on the screen now shows the new screen; the screen left keeps its
    // controls, hidden, in the window the new one was loaded in.
    EXPECT_EQ(s.window(), onScreen.data());
    EXPECT_TRUE(s.isShown());
    EXPECT_EQ(s.label("Over").window(), onScreen.data());
    EXPECT_TRUE(probe->isLoaded());
    EXPECT_FALSE(probe->isShown());
    QPointer<ScreenWindow> loadedIn = probe->window();
    EXPECT_NE(loadedIn.data(), onScreen.data());
    EXPECT_EQ(probe->label("Over").window(), loadedIn.data());

    // Keys and clicks reach the screen now shown.
    pressOn(onScreen, 'x');
    a.click("frmAhead", "Ok");
    EXPECT_EQ(s.keys, QList<int>{'x'});
    EXPECT_TRUE(probe->seen.isEmpty());

    // Its timers live as long as its controls, not as the window it was loaded in.
    probe->unload();
    delete loadedIn.data();
    a.run(3.5);
    EXPECT_EQ(s.ticks, 3);

    // The screen left comes back into the same window, as it was.
    probe->show(&s);
    s.hide();
    EXPECT_EQ(probe->window(), onScreen.data());
    a.click(kProbe, "Ok");
    pressOn(onScreen, 'y');
    EXPECT_EQ(probe->seen, (QStringList{"click Ok", "key 121"}));
    EXPECT_EQ(s.keys, QList<int>{'x'});
}

// A screen with a look and a place of its own, to take the probe's window.
class TakingScreen final : public Screen {
  public:
    explicit TakingScreen(App& app) : Screen(app, design()) {}

  private:
    static ScreenDesign design() {
        ScreenDesign d;
        d.name = "frmTaking";
        d.caption = "Taking over";
        d.movable = false;
        d.background = [](BgPainter& bp) { bp.ground(Qt::blue); };
        return d;
    }
};

// A corner of the window no control covers.
QPoint corner(QSize window) {
    return {window.width() - 3, window.height() - 3};
}

// The window's background there: painted straight into the window's picture (as at a
// first paint), and from the picture the window keeps (as when a part is painted again).
std::pair<QRgb, QRgb> cornerColours(ScreenWindow& w) {
    QImage whole(w.size(), QImage::Format_RGB32);
    w.render(&whole);
    const QRect part(corner(w.size()), QSize(2, 2));
    QImage again(part.size(), QImage::Format_RGB32);
    w.render(&again, QPoint(), QRegion(part));
    return {whole.pixel(corner(w.size())), again.pixel(0, 0)};
}

TEST_F(ScreenControls, AWindowTakenOverKeepsNothingOfTheScreenLeft) {
    auto& taking = a.app().add<TakingScreen>();
    const QString probeTitle = probe->window()->windowTitle();
    // Each screen's own background, in the corner.
    auto colour = [&](const Screen& s) {
        const QImage own = backgroundPicture(s.design(), a.app().edition()).toImage();
        return own.pixel(corner(own.size()));
    };
    ASSERT_NE(colour(*probe), colour(taking));
    struct Case {
        Screen* from;
        Screen* to;
        QString title;
        bool movable;
    };
    for (const Case& c :
         {Case{probe, &taking, "Taking over", false}, Case{&taking, probe, probeTitle, true}}) {
        SCOPED_TRACE(c.to->name().toStdString());
        if (!c.from->isShown()) c.from->show();
        QPointer<ScreenWindow> w = c.from->window();
        ASSERT_TRUE(a.app().openChild(*c.from, c.to->name()));
        ASSERT_EQ(c.to->window(), w.data());
        // The screen left goes, as most screens do once another one is shown.
        a.app().unloadByCode(*c.from);
        a.run(1);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(cornerColours(*w), std::pair(colour(*c.to), colour(*c.to)));
        const QPoint home = w->pos();
        w->move(home + QPoint(40, 30));
        QCoreApplication::processEvents();
        EXPECT_EQ(w->pos() == home, !c.movable);
        w->move(home);
        a.trace().clear();
        a.key(c.to->name(), 'k');
        const auto keys = a.trace().named("key");
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys.front()[1], c.to->name());
        // The close box unloads the screen shown (and here leaves the run going).
        a.app().endOnUnload = 0;
        a.closeBox(c.to->name());
        EXPECT_FALSE(c.to->isLoaded());
        EXPECT_FALSE(a.sim().ended());
    }
}

TEST_F(ScreenControls, AScreenOfAnotherSizeAndTitleBarTakesOverTheWindowAsItsDesignHasIt) {
    ScreenDesign d = probeDesign();
    d.name = "frmSmall";
    d.windowTwips = {QSize(6000, 4000)};
    d.minimiseBox = {false};
    auto& small = a.app().add<Screen>(std::move(d));
    QPointer<ScreenWindow> onScreen = probe->window();
    const QSize big = onScreen->size();
    // The buttons as the window has them and as the window system is told of them.
    auto minimiseBox = [](const ScreenWindow& w) {
        const bool own = w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(!w.windowHandle() ||
                    w.windowHandle()->flags().testFlag(Qt::WindowMinimizeButtonHint) == own);
        return own;
    };
    ASSERT_TRUE(minimiseBox(*onScreen));
    ASSERT_TRUE(a.app().openChild(*probe, "frmSmall"));
    ASSERT_EQ(small.window(), onScreen.data());
    EXPECT_TRUE(small.isShown());
    EXPECT_TRUE(onScreen->isVisible());
    EXPECT_EQ(onScreen->size(), toPixels({0, 0, 6000, 4000}).size());
    EXPECT_FALSE(minimiseBox(*onScreen));
    // The screen left keeps its own size and buttons in the window it was given, hidden.
    EXPECT_FALSE(probe->isShown());
    EXPECT_EQ(probe->window()->size(), big);
    EXPECT_TRUE(minimiseBox(*probe->window()));
    // Back again: the window on the screen takes the first screen's once more.
    ASSERT_TRUE(a.app().openChild(small, probe->name()));
    EXPECT_EQ(probe->window(), onScreen.data());
    EXPECT_EQ(onScreen->size(), big);
    EXPECT_EQ(onScreen->contents().size(), big);
    EXPECT_TRUE(minimiseBox(*onScreen));
    EXPECT_FALSE(minimiseBox(*small.window()));
}

TEST_F(ScreenControls, APictureIsDecodedByItsContentWhateverItsName) {
    struct Row {
        const char* format;
        QSize size;
    };
    for (const Row& r :
         {Row{"JPEG", {40, 30}}, Row{"BMP", {17, 9}}, Row{"PNG", {5, 6}}, Row{"GIF", {1, 1}}}) {
        const QString path = writePicture("c:\\twdemo\\av\\CAT.jpg", r.format, r.size);
        PictureBox& p = probe->picture("Pic");
        EXPECT_TRUE(p.load(path)) << r.format;
        EXPECT_FALSE(p.isEmpty()) << r.format;
        EXPECT_EQ(p.pictureSize(), r.size) << r.format;
    }
    // Stretched to its box, or at its own size: the box then takes the picture's size.
    EXPECT_EQ(probe->picture("Pic").size(), toPixels({300, 300, 3000, 1500}).size());
    PictureBox& plain = probe->picture("Plain");
    ASSERT_TRUE(plain.load(writePicture("c:\\twdemo\\av\\DOG.jpg", "BMP", {33, 44})));
    EXPECT_FALSE(plain.stretch());
    EXPECT_EQ(plain.size(), QSize(33, 44));

    // A stretched picture fills its box at every size and shows the picture loaded last.
    PictureBox& pic = probe->picture("Pic");
    auto filled = [&](QRgb want) {
        QImage img(pic.size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        pic.render(&img);
        for (QPoint at : {QPoint(0, 0), QPoint(img.width() - 1, img.height() - 1),
                          QPoint(img.width() / 2, img.height() / 2)})
            if (img.pixel(at) != want) return false;
        return true;
    };
    ASSERT_TRUE(pic.load(writePicture("c:\\twdemo\\av\\RED.jpg", "PNG", {8, 6})));
    EXPECT_TRUE(filled(qRgb(255, 0, 0)));
    pic.resize(pic.size() * 2);
    EXPECT_TRUE(filled(qRgb(255, 0, 0)));
    QImage blue(8, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    blue.save(&buf, "PNG");
    a.writeFile("c:\\twdemo\\av\\BLUE.jpg", bytes);
    ASSERT_TRUE(pic.load(a.host("c:\\twdemo\\av\\BLUE.jpg")));
    EXPECT_TRUE(filled(qRgb(0, 0, 255)));
    // The same file again keeps its picture; another file under a name shown before is
    // decoded anew.
    ASSERT_TRUE(pic.load(a.host("c:\\twdemo\\av\\BLUE.jpg")));
    EXPECT_TRUE(filled(qRgb(0, 0, 255)));
    a.writeFile("c:\\twdemo\\av\\BLUE.jpg", a.readFile("c:\\twdemo\\av\\RED.jpg"));
    ASSERT_TRUE(pic.load(a.host("c:\\twdemo\\av\\BLUE.jpg")));
    EXPECT_TRUE(filled(qRgb(255, 0, 0)));
}

TEST_F(ScreenControls, APictureThatCannotBeDecodedIsReportedAndNeverShownHalf) {
    const QString good = writePicture("c:\\twdemo\\av\\CAT.jpg", "JPEG", {64, 48});
    QByteArray half = a.readFile("c:\\twdemo\\av\\CAT.jpg");
    half.truncate(half.size() / 2);
    a.writeFile("c:\\twdemo\\av\\HALF.jpg", half);
    a.writeFile("c:\\twdemo\\av\\NOISE.jpg", QByteArray("this is no picture at all"));
    a.writeFile("c:\\twdemo\\av\\EMPTY.jpg", QByteArray());
    for (const char* broken : {"HALF.jpg", "NOISE.jpg", "EMPTY.jpg", "MISSING.jpg"}) {
        PictureBox& p = probe->picture("Pic");
        ASSERT_TRUE(p.load(good));
        EXPECT_FALSE(p.load(a.host(QString("c:\\twdemo\\av\\") + broken))) << broken;
        EXPECT_TRUE(p.isEmpty()) << broken;  // the old picture is gone too
    }
}

TEST_F(ScreenControls, ClicksReachPicturesAndButtonsThatAreShownAndEnabled) {
    a.click(kProbe, "Pic");
    a.click(kProbe, "Ok");
    a.click(kProbe, "Off");     // disabled
    a.click(kProbe, "Hidden");  // not shown
    probe->setShown("Pic", false);
    a.click(kProbe, "Pic");
    EXPECT_EQ(probe->seen, (QStringList{"click Pic", "click Ok"}));
    EXPECT_FALSE(probe->shown("Pic"));
    probe->setShown("Clip", false);
    EXPECT_FALSE(probe->shown("Clip"));
}

// An unloaded window is deleted a little later, and until then the toolkit may still send
// its controls events (a focus change as it goes): they reach nothing, not even the same
// screen loaded again, and no window of a screen outlives the screen.
TEST_F(ScreenControls, WhatAnUnloadedWindowStillSendsReachesNothing) {
    QPointer<TextBox> word = &probe->textBox("Word");
    QPointer<ListBox> words = &probe->list("Words");
    QPointer<PushButton> ok = &probe->button("Ok");
    QPointer<ScreenWindow> window = probe->window();
    probe->unload();
    probe->show();
    a.run(0);
    probe->seen.clear();
    ASSERT_TRUE(word && words && ok && window);

    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(word, &in);
    QCoreApplication::sendEvent(words, &in);
    ok->onClick();
    words->onDoubleClick();
    EXPECT_EQ(word->keyFilter('a'), 0);
    window->contents().onKey('a');
    window->contents().onCloseBox();
    a.run(1);
    EXPECT_EQ(probe->seen, QStringList());
    EXPECT_EQ(probe->focusedControl(), "");
    EXPECT_FALSE(a.sim().ended());

    // The screen still has its own window's events.
    a.click(kProbe, "Ok");
    EXPECT_EQ(probe->seen, QStringList{"click Ok"});

    // A screen that ends (its program's end) takes its unloaded windows with it.
    {
        test::SimApp other;
        auto& gone = other.app().add<ProbeScreen>();
        gone.show();
        other.run(0);
        word = &gone.textBox("Word");
        gone.unload();
    }
    EXPECT_TRUE(word.isNull());
}

TEST_F(ScreenControls, TypedAndPastedTextPassTheScreensFilter) {
    a.focus(kProbe, "Word");
    a.typeInto(kProbe, "Word", "ca7t");
    EXPECT_EQ(probe->textBox("Word").text(), "CAT");
    a.pasteInto(kProbe, "Word", "s 9x");
    EXPECT_EQ(probe->textBox("Word").text(), "CATS X");
    a.controlKey(kProbe, "Word", 8);  // Backspace
    a.editKey(kProbe, "Word", Qt::Key_Home);
    a.typeInto(kProbe, "Word", "b");
    a.editKey(kProbe, "Word", Qt::Key_Delete);
    EXPECT_EQ(probe->textBox("Word").text(), "BATS ");
    a.pasteInto(kProbe, "Word", "abcdefgh");  // at most eight characters
    EXPECT_EQ(probe->textBox("Word").text(), "BABCATS ");
    EXPECT_EQ(probe->seen.first(), "focus Word");
    EXPECT_TRUE(probe->seen.contains("ctlkey Word 55"));  // the screen saw the digit
    // A read-only box takes nothing.
    a.typeInto(kProbe, "Shown", "x");
    a.pasteInto(kProbe, "Shown", "y");
    EXPECT_EQ(probe->textBox("Shown").text(), "fixed");
}

TEST_F(ScreenControls, KeysGoToTheFocusedControlAndOnlyOtherwiseToTheScreen) {
    a.key(kProbe, 'q');
    a.focus(kProbe, "Word");
    a.key(kProbe, 'r');
    a.key(kProbe, 13);
    probe->focusWindow();
    a.key(kProbe, 's');
    EXPECT_EQ(probe->textBox("Word").text(), "R");
    EXPECT_EQ(probe->seen, (QStringList{"key 113", "focus Word", "ctlkey Word 114",
                                        "ctlkey Word 13", "key 115"}));
}

TEST_F(ScreenControls, AKeyTypedWhileTheProgramWaitsIsHeldThenFiltered) {
    probe->focus("Word");
    TextBox& box = probe->textBox("Word");
    QString textDuringWait = "?";
    probe->onClickAction = [&] { a.app().busyWait(2.0); };
    const double t0 = a.now();
    a.sim().at(t0 + 0.5, [&] {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k");
        QCoreApplication::sendEvent(&box, &k);
    });
    a.sim().at(t0 + 1.0, [&] { textDuringWait = box.text(); });
    a.click(kProbe, "Ok");
    a.run(1.0);
    EXPECT_EQ(textDuringWait, "");
    EXPECT_EQ(box.text(), "K");
    EXPECT_DOUBLE_EQ(probe->controlKeyTime, t0 + 2.0);
}

TEST_F(ScreenControls, AListTellsFocusEnterAndDoubleClickAndMovesByKeys) {
    ListBox& l = probe->list("Words");
    for (const char* w : {"ant", "bee", "cat", "dog", "eel"}) l.addItem(w);
    l.setCurrentRow(0);
    a.focus(kProbe, "Words");
    a.controlKey(kProbe, "Words", 13);
    a.doubleClick(kProbe, "Words");
    EXPECT_EQ(probe->seen, (QStringList{"focus Words", "ctlkey Words 13", "dblclick Words"}));
    a.editKey(kProbe, "Words", Qt::Key_Down);
    EXPECT_EQ(l.currentRow(), 1);
    a.editKey(kProbe, "Words", Qt::Key_End);
    EXPECT_EQ(l.currentRow(), 4);
    a.editKey(kProbe, "Words", Qt::Key_Home);
    EXPECT_EQ(l.currentRow(), 0);
    a.typeInto(kProbe, "Words", "d");  // a letter finds the item starting with it
    EXPECT_EQ(l.item(l.currentRow())->text(), "dog");
    // Several columns: items flow top to bottom, then sideways.
    ListBox& g = probe->list("Grid");
    EXPECT_EQ(g.columns(), 3);
    EXPECT_TRUE(g.isWrapping());
    EXPECT_EQ(g.flow(), QListView::TopToBottom);
    EXPECT_EQ(g.gridSize().width(), g.viewport()->width() / 3);
    for (int i = 0; i < 60; ++i) g.addItem(QString("word %1").arg(i));
    g.doItemsLayout();
    const QRect first = g.visualItemRect(g.item(0));
    const QRect second = g.visualItemRect(g.item(1));
    EXPECT_EQ(second.left(), first.left());  // the next item lies under the first
    EXPECT_GT(second.top(), first.top());
    EXPECT_GT(g.horizontalScrollBar()->maximum(), 0);  // more columns than fit: scrolled sideways
}

TEST_F(ScreenControls, ControlsLieInTheDesignsOrderAndInFrontOnesOnTop) {
    QWidget* w = probe->window();
    const auto kids =
        probe->window()->contents().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(kids.isEmpty());
    EXPECT_EQ(kids.last()->objectName(), "Pic");  // raised over the label that lies on it
    EXPECT_LT(kids.indexOf(&probe->label("Over")), kids.indexOf(&probe->textBox("Word")));
    EXPECT_LT(kids.indexOf(&probe->textBox("Word")), kids.indexOf(&probe->list("Words")));
    EXPECT_LT(kids.indexOf(&probe->list("Words")), kids.indexOf(&probe->button("Ok")));
    EXPECT_LT(kids.indexOf(&probe->button("Ok")), kids.indexOf(probe->player("Clip").widget()));
    EXPECT_EQ(w->windowTitle(), "Brainsprout v2.19");  // the program's caption
}

TEST_F(ScreenControls, AWrongControlOrTimerNameIsAFaultOfTheCodeNotARunTimeError) {
    EXPECT_THROW(probe->label("Nope"), std::logic_error);
    EXPECT_THROW(probe->picture("Word"), std::logic_error);  // a text box, not a picture
    EXPECT_THROW(probe->textBox("Nope"), std::logic_error);
    EXPECT_THROW(probe->list("Nope"), std::logic_error);
    EXPECT_THROW(probe->button("Nope"), std::logic_error);
    EXPECT_THROW(probe->player("Nope"), std::logic_error);
    EXPECT_THROW(probe->timer("Nope"), std::logic_error);
    EXPECT_THROW(probe->setShown("Nope", true), std::logic_error);
    EXPECT_TRUE(probe->has("Clip"));
    EXPECT_FALSE(probe->has("Nope"));
    // Inside a handler it is not swallowed by the screen's error fallback.
    probe->onClickAction = [&] { probe->setCaption("Nope", "x"); };
    EXPECT_THROW(a.click(kProbe, "Ok"), std::logic_error);
    EXPECT_TRUE(a.sim().messages.isEmpty());
}

TEST_F(ScreenControls, TheSimulatedPlayerPlaysAClipForItsHeaderLengthInVirtualTime) {
    a.writeFile("c:\\twdemo\\av\\CAT.avi", test::mjpegAvi(25, 40000));  // one second
    const QString path = a.host("c:\\twdemo\\av\\CAT.avi");
    EXPECT_DOUBLE_EQ(aviLength(path).value_or(-1), 1.0);
    MediaPlayer& p = probe->player("Clip");
    ASSERT_TRUE(p.open(path));
    EXPECT_DOUBLE_EQ(p.length(), 1.0);
    const double t0 = a.now();
    p.play();
    a.run(0.5);
    EXPECT_TRUE(p.playing());
    EXPECT_TRUE(probe->seen.isEmpty());
    a.run(1.0);
    EXPECT_FALSE(p.playing());
    EXPECT_EQ(probe->seen, QStringList{QString("end Clip at %1").arg(t0 + 1.0, 0, 'f', 2)});
    // Stopped before its end: no end is told.
    p.play();
    a.run(0.3);
    p.stop();
    a.run(2.0);
    EXPECT_EQ(probe->seen.size(), 1);
    p.close();
    EXPECT_EQ(p.length(), -1);
    EXPECT_EQ(a.sim().mediaLog, (QStringList{"open " + path, "play " + path, "end " + path,
                                             "play " + path, "stop " + path, "close " + path}));
}

TEST_F(ScreenControls, AClipThatFailsToPlayIsToldAsAnErrorNotAnEnd) {
    a.writeFile("c:\\twdemo\\av\\CAT.avi", test::mjpegAvi(25, 40000));
    const QString path = a.host("c:\\twdemo\\av\\CAT.avi");
    a.sim().unplayableClips << path;
    MediaPlayer& p = probe->player("Clip");
    ASSERT_TRUE(p.open(path));
    p.play();
    a.run(2.0);
    EXPECT_FALSE(p.playing());
    EXPECT_EQ(probe->seen, QStringList{"error Clip"});
}

TEST_F(ScreenControls, APlayerRefusesWhatIsNoClip) {
    a.writeFile("c:\\twdemo\\av\\NOISE.avi", QByteArray("RIFF....WAVEfmt "));
    MediaPlayer& p = probe->player("Clip");
    for (const char* f : {"NOISE.avi", "MISSING.avi"}) {
        EXPECT_FALSE(p.open(a.host(QString("c:\\twdemo\\av\\") + f))) << f;
        EXPECT_EQ(p.length(), -1) << f;
        p.play();
        EXPECT_FALSE(p.playing()) << f;
    }
}

}  // namespace
}  // namespace bs
