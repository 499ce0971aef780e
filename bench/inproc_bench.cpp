// Key -> sound and screen-switch figures of the real program, in one process: the main
// program on the real platform (Qt windows, SDL audio with the dummy driver), driven the way
// a child drives it.
//
// Key -> sound: a key press on the letter board "frmABCabcu" (or, in a build without it, a
// bench screen that does what a spoken board does for a right letter: read the accent
// setting, then playIfFree the letter's voice) up to (1) the recording's first samples
// queued at the audio device and (2) the device taking them. Keys go through the X server
// (XTest) when there is one, else they are posted to the window. The reference is a raw
// SDL load-and-queue of the same WAV on the same device, interleaved press by press.
//
// Screen switch: switchScreen between two screens, from the call to the target window
// painted and the left one deleted. The reference shows a bare window with a painted
// picture of the same size and deletes the previous one.
//
//   bs_bench_inproc [presses]

#include <SDL.h>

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
#include "XKeys.h"
#include "layouts/Painter.h"
#include "platform/RealPlatform.h"
#include "shell/App.h"
#include "shell/WordFile.h"

using bench::nowSeconds;

namespace {

// ---- the fallback screen -----------------------------------------------------------------

// Plays the next letter's voice on a key, as a spoken letter board does for a right key.
class BenchKeyScreen final : public bs::Screen {
  public:
    static inline const QString kName = QStringLiteral("frmBenchKeys");
    explicit BenchKeyScreen(bs::App& app) : Screen(app, design()) {}

  protected:
    void onKey(int ch) override {
        const QChar c = QChar(ch).toUpper();
        if (c < 'A' || c > 'Y') return;
        bs::readAccentLetter(app_.words());  // the spoken boards read it at every key
        if (app_.sound().playIfFree(QStringLiteral("c:/twdemo/wv/") + c + QStringLiteral(".wav")))
            setCaption("LblLetter", QString(c));
    }

  private:
    static bs::ScreenDesign design() {
        bs::ScreenDesign d;
        d.name = kName;
        bs::LabelDef l;
        l.name = "LblLetter";
        l.place = {{7680, 5280, 3255, 3255}};
        l.caption = {QStringLiteral(" ")};
        l.font = {{"Arial", 80.25, true}};
        l.fore = bs::kWhite;
        l.back = bs::kRed;
        l.align = bs::Align::Center;
        d.labels.push_back(l);
        d.background = [](bs::BgPainter& bp) { bp.ground(); };
        return d;
    }
};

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

// ---- watching the audio device -------------------------------------------------------------

// The SDL device the platform opened: its id is not exposed, so look for the open one.
SDL_AudioDeviceID openDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// A thread that watches the device's queue: when samples arrive (queued) and when the
// device first takes some (handed to the output).
class QueueWatch {
  public:
    explicit QueueWatch(SDL_AudioDeviceID dev) : dev_(dev), thread_([this] { loop(); }) {}
    ~QueueWatch() {
        quit_ = true;
        thread_.join();
    }
    // fullBytes: the size of the recording queued, so a chunk taken before the first
    // look is still seen as taken.
    void arm(Uint32 fullBytes) {
        queued_ = taken_ = 0;
        full_ = fullBytes;
        armed_ = true;
    }
    bool done() const { return !armed_; }
    void disarm() { armed_ = false; }
    double queuedAt() const { return queued_; }
    double takenAt() const { return taken_; }

  private:
    void loop() {
        while (!quit_) {
            if (!armed_) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            const Uint32 q = SDL_GetQueuedAudioSize(dev_);
            const double t = nowSeconds();
            if (queued_ == 0 && q > 0) queued_ = t;
            if (queued_ != 0 && q < full_) {
                taken_ = t;
                armed_ = false;
            }
            // A short breath between polls keeps the device lock free for the others.
            const double until = nowSeconds() + 10e-6;
            while (nowSeconds() < until) {
            }
        }
    }
    SDL_AudioDeviceID dev_;
    std::atomic<bool> quit_{false}, armed_{false};
    std::atomic<Uint32> full_{0};
    std::atomic<double> queued_{0}, taken_{0};
    std::thread thread_;
};

// ---- keys ------------------------------------------------------------------------------------

// Key presses through the X server when there is one (the whole path a real key takes),
// else posted to the window as Qt key events.
class Keys {
  public:
    Keys() {
        if (QGuiApplication::platformName() == "xcb") x_ = std::make_unique<bench::XKeys>();
    }
    bool viaX() const { return x_ && x_->available() && !forcePosted_; }
    void usePosted() { forcePosted_ = true; }
    const char* how() const {
        return viaX() ? "through the X server (XTest)" : "posted to the window";
    }

    // Press and release a letter key; returns the time the press left.
    double letter(QWidget* window, char upper) {
        const char lower = char(upper - 'A' + 'a');
        if (viaX()) {
            const char name[2] = {lower, 0};
            return x_->press(name);
        }
        const auto key = Qt::Key(Qt::Key_A + (upper - 'A'));
        const double t0 = nowSeconds();
        QCoreApplication::postEvent(
            window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(lower))));
        QCoreApplication::postEvent(
            window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(lower))));
        return t0;
    }

  private:
    std::unique_ptr<bench::XKeys> x_;
    bool forcePosted_ = false;
};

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

// ---- the raw SDL reference -------------------------------------------------------------------

// What a program with nothing between the key and SDL does: load the WAV, convert it to the
// device's format, queue it.
// Returns the bytes queued.
Uint32 rawQueue(SDL_AudioDeviceID dev, const std::string& path, bool queue = true) {
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buf, &len)) return 0;
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, 1, 44100);
    std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    const auto bytes = Uint32(cvt.needed ? cvt.len_cvt : int(len));
    if (!queue) return bytes;
    SDL_ClearQueuedAudio(dev);
    SDL_QueueAudio(dev, work.data(), bytes);
    return bytes;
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
    const bool board = app.find("frmABCabcu") != nullptr;
    if (!board) app.add<BenchKeyScreen>();
    app.start();
    bs::Screen* mainMenu = app.find("frmMain");
    if (!mainMenu || !mainMenu->window() || !waitPainted(mainMenu->window())) {
        std::fprintf(stderr, "the main menu did not paint\n");
        return 2;
    }
    // The platform opens its device after the first paint; wait for it, then find it.
    const QString driver = platform.sdlAudio().driver();
    const SDL_AudioDeviceID dev = openDevice();
    if (!dev) {
        std::fprintf(stderr, "no open audio device\n");
        return 2;
    }
    int missed = 0;

    // ---- key -> sound ----
    bs::Screen* target = nullptr;
    auto openTarget = [&] {
        if (board) {
            // As a child gets there: A on the main menu, then A on the ABC 123 menu.
            if (!app.find("frmABC")->isShown()) mainMenu->deliverKey('a');
            app.find("frmABC")->deliverKey('a');
            target = app.find("frmABCabcu");
        } else {
            platform.gate().run([&] { app.openChild(*mainMenu, BenchKeyScreen::kName); });
            target = app.find(BenchKeyScreen::kName);
        }
        if (!target->isShown() || !waitPainted(target->window()))
            throw std::runtime_error("the key screen did not open");
        spinFor(0.05);
    };
    auto leaveTarget = [&] {
        if (board)
            target->deliverKey(27);  // Esc: back to the ABC 123 menu
        else
            platform.gate().run([&] { app.switchScreen(*target, "frmMain"); });
        spinFor(0.05);
    };

    Keys keys;
    QueueWatch watch(dev);
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> jitter(0.005, 0.025);
    std::vector<double> progQueued, progTaken, rawQueued, rawTaken;
    int refused = 0;
    char next = 'A';
    try {
        openTarget();
        while (int(progQueued.size()) < presses) {
            if (board && target->hasLabel("Bob")) {
                // The letter the board expects next.
                const QString last = target->caption("Bob").trimmed();
                next = last == "0" ? 'A' : char(last.at(0).toLatin1() + 1);
            }
            const std::string wav =
                (drive.path() + "/twdemo/wv/" + QChar(next) + ".wav").toStdString();
            const Uint32 full = rawQueue(dev, wav, false);

            // Reference: the same WAV loaded and queued by raw SDL on the same device.
            SDL_ClearQueuedAudio(dev);
            spinFor(jitter(rng));
            watch.arm(full);
            const double r0 = nowSeconds();
            rawQueue(dev, wav);
            spinUntil([&] { return watch.done(); }, 0.5);
            watch.disarm();
            if (watch.takenAt() > 0) {
                rawQueued.push_back(watch.queuedAt() - r0);
                rawTaken.push_back(watch.takenAt() - r0);
            }

            // The program: the channel free, then the key.
            SDL_ClearQueuedAudio(dev);
            spinFor(jitter(rng));
            watch.arm(full);
            const double t0 = keys.letter(target->window(), next);
            const bool heard = spinUntil([&] { return watch.done(); }, 0.5);
            watch.disarm();
            if (!heard || watch.takenAt() == 0) {
                if (keys.viaX() && progQueued.empty()) {
                    keys.usePosted();  // the X server did not deliver to the window: post instead
                    continue;
                }
                if (++refused > presses) throw std::runtime_error("no key started its sound");
            } else {
                progQueued.push_back(watch.queuedAt() - t0);
                progTaken.push_back(watch.takenAt() - t0);
            }
            spinFor(0.005);  // let the key release pass
            next = next == 'Y' ? 'A' : char(next + 1);
            if (board && next == 'A') {
                // Z would start the finale: leave and come back to a fresh board.
                SDL_ClearQueuedAudio(dev);
                leaveTarget();
                openTarget();
            }
        }
        SDL_ClearQueuedAudio(dev);
        leaveTarget();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "key -> sound: %s\n", e.what());
        return 2;
    }

    {
        bench::Table t(
            ("key -> sound (SDL " + driver.toStdString() + " driver, 44100 Hz, 512-sample periods)")
                .c_str());
        auto ms = [](double s) { return s * 1000; };
        const double mq = ms(bench::median(progQueued)), wq = ms(bench::worst(progQueued));
        t.row("key -> first samples queued (median)", mq, ms(bench::median(rawQueued)), "ms",
              "< 20 ms", mq < 20);
        t.row("key -> first samples queued (worst)", wq, ms(bench::worst(rawQueued)), "ms",
              "< 40 ms", wq < 40);
        t.row("key -> first samples queued (95th pct)", ms(bench::percentile(progQueued, 95)),
              ms(bench::percentile(rawQueued, 95)), "ms");
        t.row("key -> samples taken by the device (median)", ms(bench::median(progTaken)),
              ms(bench::median(rawTaken)), "ms");
        t.row("key -> samples taken by the device (worst)", ms(bench::worst(progTaken)),
              ms(bench::worst(rawTaken)), "ms");
        t.note(std::to_string(progQueued.size()) + " presses on " +
               (board ? std::string("the letter board frmABCabcu")
                      : std::string("the bench key screen (no letter board in this build)")) +
               ", keys " + keys.how() +
               (refused ? ", " + std::to_string(refused) + " refused" : std::string()));
        t.note(
            "reference: raw SDL_LoadWAV + convert + SDL_QueueAudio of the same WAV on the same "
            "device");
        const auto w = std::max_element(progQueued.begin(), progQueued.end()) - progQueued.begin();
        t.note("the worst press was press " + std::to_string(w + 1) + " of " +
               std::to_string(progQueued.size()));
        missed += t.missed();
    }

    // ---- screen switch ----
    const QString otherName = board ? QStringLiteral("frmABCabcu") : QStringLiteral("frmAward");
    std::vector<double> progSwitch, bareSwitch;
    double firstSwitch = 0;
    try {
        bs::Screen* abc = app.find("frmABC");
        if (!abc->isShown()) platform.gate().run([&] { app.openChild(*mainMenu, "frmABC"); });
        spinFor(0.2);
        bs::Screen* other = app.find(otherName);
        auto progSwitchOnce = [&](bs::Screen* from, bs::Screen* to) {
            const double t0 = nowSeconds();
            platform.gate().run([&] { app.switchScreen(*from, *to); });
            if (!to->window() || !waitPainted(to->window()))
                throw std::runtime_error("switchScreen: no paint");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const double t = nowSeconds() - t0;
            spinFor(0.002);
            return t;
        };
        // The first visit paints the target's picture; it is kept for the run.
        firstSwitch = progSwitchOnce(abc, other);
        progSwitchOnce(other, abc);

        const QPixmap pm = bs::backgroundPicture(abc->design(), app.edition());
        // Blocks of each in turn, so both see the same machine; each program block ends on
        // frmABC (the award screen's timer would start its 6 s wait).
        constexpr int kBlock = 20;
        while (int(progSwitch.size()) < presses) {
            for (int i = 0; i < kBlock; i += 2) {
                progSwitch.push_back(progSwitchOnce(abc, other));
                progSwitch.push_back(progSwitchOnce(other, abc));
            }
            QWidget* cur = new BareScreen(pm);
            centre(cur);
            cur->show();
            waitPainted(cur);
            spinFor(0.01);
            for (int i = 0; i < kBlock; ++i) {
                const double t0 = nowSeconds();
                QWidget* next = new BareScreen(pm);
                centre(next);
                next->show();
                cur->hide();
                cur->deleteLater();
                if (!waitPainted(next)) throw std::runtime_error("bare switch: no paint");
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                bareSwitch.push_back(nowSeconds() - t0);
                cur = next;
                spinFor(0.002);
            }
            delete cur;
            spinFor(0.05);  // frmABC, uncovered, paints again outside the timing
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screen switch: %s\n", e.what());
        return 2;
    }
    {
        bench::Table t(
            "screen switch: switchScreen to the target painted, the left screen deleted");
        auto ms = [](double s) { return s * 1000; };
        const double m = ms(bench::median(progSwitch));
        t.row("switchScreen (median)", m, ms(bench::median(bareSwitch)), "ms", "< 16 ms", m < 16);
        t.row("switchScreen (worst)", ms(bench::worst(progSwitch)), ms(bench::worst(bareSwitch)),
              "ms");
        t.row("switchScreen, first visit of the pair", ms(firstSwitch), NAN, "ms");
        t.note(std::to_string(progSwitch.size()) + " switches between frmABC and " +
               otherName.toStdString() + " (" + QGuiApplication::platformName().toStdString() +
               ")");
        missed += t.missed();
    }
    return missed ? 1 : 0;
}
