// Screen-switch figures of the real program seen inside the process (a diagnostic without
// targets; bs_bench_outside measures what a child meets): switchScreen between two screens,
// from the call to the target window painted and the left one deleted. The reference shows
// a bare window with a painted picture of the same size and deletes the previous one.
//
//   bs_bench_inproc [switches]

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <random>
#include <thread>

#include "BenchUtil.h"
#include "WavFiles.h"
#include "layouts/Painter.h"
#include "platform/RealPlatform.h"
#include "shell/App.h"
#include "shell/WordFile.h"

using bench::nowSeconds;

namespace {

// ---- waiting on the event loop -------------------------------------------------------------

// Runs the event loop until pred holds (spinning: the figures want no wake-up lag).
bool spinUntil(const std::function<bool()>& pred, double timeout) {
    const double end = nowSeconds() + timeout;
    while (!pred()) {
        if (nowSeconds() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void spinFor(double seconds) {
    spinUntil([] { return false; }, seconds);
}

// Notes when a window paints. The window, its labels and the flush to the screen happen in
// the same pass of the event loop, so the pass that saw the paint ends with it on screen.
class PaintSpy : public QObject {
  public:
    explicit PaintSpy(QWidget* w) : w_(w) {
        if (w_) w_->installEventFilter(this);
    }
    ~PaintSpy() override {
        if (w_) w_->removeEventFilter(this);
    }
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }

  private:
    QPointer<QWidget> w_;
};

bool waitPainted(QWidget* w, double timeout = 5) {
    PaintSpy spy(w);
    return spinUntil([&] { return spy.painted; }, timeout);
}

// ---- the drive folder ----------------------------------------------------------------------

void prepareDrive(const QString& root) {
    for (const char* sub : {"wv", "ts", "wd", "av", "gf", "st"})
        QDir().mkpath(root + "/twdemo/" + sub);
    const std::string wv = (root + "/twdemo/wv/").toStdString();
    for (char c = 'A'; c <= 'Z'; ++c)
        bench::writeToneWav(wv + c + ".wav", 0.6, 300 + 20 * (c - 'A'));
    bench::writeToneWav(wv + "fz.wav", 0.6, 820);
    for (const char* n :
         {"Ouch", "Oops", "Oboy", "Ono", "Letryaga", "ucandoit", "letdoitg", "ineedhlp", "iwantmum",
          "excuseme", "youch", "yuk", "keeptryn", "Helplet1", "upperon", "loweron"})
        bench::writeToneWav(wv + n + ".wav", 0.8, 200);
    bench::writeToneWav(wv + "blank.wav", 0.05, 1);
    bench::writeToneWav((root + "/twdemo/gf/award.wav").toStdString(), 1.0, 440);
    // Database 1 with the US English setting, as installed.
    bs::WordRecord r = bs::WordRecord::withWord(bs::kEmptySlot);
    r.setAccentLetter('A');
    QByteArray db;
    for (int n = 1; n <= bs::kRecordsPerFile; ++n) db.append(r.bytes.data(), bs::kRecordBytes);
    QFile f(root + "/twdemo/wd/wd.ddt");
    if (f.open(QIODevice::WriteOnly)) f.write(db);
}

// A bare window showing a picture, for the switch reference.
class BareScreen final : public QWidget {
  public:
    explicit BareScreen(const QPixmap& pm) : pm_(pm) {
        setFixedSize(pm.size());
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.drawPixmap(e->rect(), pm_, e->rect());
    }

  private:
    QPixmap pm_;
};

void centre(QWidget* w) {
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    w->move(g.x() + (g.width() - w->width()) / 2, g.y() + (g.height() - w->height()) / 2);
}

bs::Edition editionForScreen() {
    const QSize s = QGuiApplication::primaryScreen()->size();
    if (s == QSize(800, 600)) return bs::Edition::E800;
    if (s == QSize(1280, 1024)) return bs::Edition::E1280;
    return bs::Edition::E1024;
}

// ---- screen switch ---------------------------------------------------------------------------

// switchScreen from one screen to another: from the call to the target painted and the left
// screen deleted.
double timedSwitch(bs::App& app, bs::RealPlatform& platform, bs::Screen* from, bs::Screen* to) {
    const double t0 = nowSeconds();
    platform.gate().run([&] { app.switchScreen(*from, *to); });
    if (!to->window() || !waitPainted(to->window()))
        throw std::runtime_error("switchScreen: no paint");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double t = nowSeconds() - t0;
    spinFor(0.002);
    return t;
}

// The reference: n bare windows showing the picture, each shown over the last, which is
// hidden and deleted.
std::vector<double> bareSwitches(const QPixmap& pm, int n) {
    std::vector<double> out;
    QWidget* cur = new BareScreen(pm);
    centre(cur);
    cur->show();
    waitPainted(cur);
    spinFor(0.01);
    for (int i = 0; i < n; ++i) {
        const double t0 = nowSeconds();
        QWidget* next = new BareScreen(pm);
        centre(next);
        next->show();
        cur->hide();
        cur->deleteLater();
        if (!waitPainted(next)) throw std::runtime_error("bare switch: no paint");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        out.push_back(nowSeconds() - t0);
        cur = next;
        spinFor(0.002);
    }
    delete cur;
    spinFor(0.05);  // frmABC, uncovered, paints again outside the timing
    return out;
}

struct Switches {
    std::vector<double> prog, bare;
    double first = 0;  // the first visit of the pair
    QString other;     // the screen switched to from frmABC
};

// Switches between frmABC and another screen (the letter board, or the award screen where
// there is none), in blocks with the reference's, so both see the same machine; each program
// block ends on frmABC (the award screen's timer would start its 6 s wait).
Switches measureSwitches(bs::App& app, bs::RealPlatform& platform, bs::Screen& mainMenu,
                         int presses) {
    Switches r;
    r.other = app.find("frmABCabcu") ? QStringLiteral("frmABCabcu") : QStringLiteral("frmAward");
    bs::Screen* abc = app.find("frmABC");
    if (!abc->isShown()) platform.gate().run([&] { app.openChild(mainMenu, "frmABC"); });
    spinFor(0.2);
    bs::Screen* other = app.find(r.other);
    // The first visit paints the target's picture; it is kept for the run.
    r.first = timedSwitch(app, platform, abc, other);
    timedSwitch(app, platform, other, abc);
    const QPixmap pm = bs::backgroundPicture(abc->design(), app.edition());
    constexpr int kBlock = 20;
    while (int(r.prog.size()) < presses) {
        for (int i = 0; i < kBlock; i += 2) {
            r.prog.push_back(timedSwitch(app, platform, abc, other));
            r.prog.push_back(timedSwitch(app, platform, other, abc));
        }
        const auto bare = bareSwitches(pm, kBlock);
        r.bare.insert(r.bare.end(), bare.begin(), bare.end());
    }
    return r;
}

void switchTable(const Switches& s) {
    bench::Table t("screen switch: switchScreen to the target painted, the left screen deleted");
    auto ms = [](double x) { return x * 1000; };
    t.row("switchScreen (median)", ms(bench::median(s.prog)), ms(bench::median(s.bare)), "ms");
    t.row("switchScreen (worst)", ms(bench::worst(s.prog)), ms(bench::worst(s.bare)), "ms");
    t.row("switchScreen, first visit of the pair", ms(s.first), NAN, "ms");
    t.note(std::to_string(s.prog.size()) + " switches between frmABC and " + s.other.toStdString() +
           " (" + QGuiApplication::platformName().toStdString() + ")");
}

}  // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("BRAINSPROUT_TRACE");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir drive;
    prepareDrive(drive.path());
    qputenv("BRAINSPROUT_DRIVE_C", drive.path().toLocal8Bit());

    QApplication qapp(argc, argv);
    bs::RealPlatform platform(QStringLiteral("brsprout2"));
    bs::App app(platform, editionForScreen(), bs::mainProgram());
    app.start();
    bs::Screen* mainMenu = app.find("frmMain");
    if (!mainMenu || !mainMenu->window() || !waitPainted(mainMenu->window())) {
        std::fprintf(stderr, "the main menu did not paint\n");
        return 2;
    }
    try {
        switchTable(measureSwitches(app, platform, *mainMenu, presses));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screen switch: %s\n", e.what());
        return 2;
    }
    return 0;
}
