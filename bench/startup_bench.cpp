// Start-up, memory and idle figures of the real program, measured from outside the process
// on an X server (run under Xvfb): the time from exec to the main menu's pixels on the
// screen, polled every millisecond, on a prepared drive and on a new user's first run; the
// peak resident memory at the main menu and after a run through the menus; and the CPU the
// program uses while it sits idle on the menu. The same figures are taken, in the same run
// and interleaved, of a bare reference: a Qt window of the same size that paints a caption
// in the programs' font.
//
//   bs_bench_startup <brsprout2> <bs_bare_window> <drive> [runs]
//
// <drive> is the demo install (a drive C: folder); it is copied, not changed. The first run
// starts on the copy as installed (its word files as they came), the prepared drive is the
// copy after its first run.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "BenchUtil.h"
#include "Children.h"
#include "XKeys.h"

namespace fs = std::filesystem;
using bench::nowSeconds;

namespace {

constexpr int kWindowW = 1274, kWindowH = 992;  // the 1280x1024 edition's windows

void pause(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// Three lines across the middle of the window area, read back from the screen.
class ScreenProbe {
  public:
    ScreenProbe() {
        d_ = XOpenDisplay(nullptr);
        if (!d_) throw std::runtime_error("no X display (run under Xvfb: bash bench/run.sh)");
        root_ = DefaultRootWindow(d_);
        const int sw = DisplayWidth(d_, DefaultScreen(d_)),
                  sh = DisplayHeight(d_, DefaultScreen(d_));
        x0_ = (sw - kWindowW) / 2 + 37;
        const int top = (sh - kWindowH) / 2;
        for (int f : {1, 2, 3}) ys_.push_back(top + kWindowH * f / 4);
        XWarpPointer(d_, None, root_, 0, 0, 0, 0, 0, 0);  // keep the pointer off the probes
        XSync(d_, False);
    }
    ~ScreenProbe() { XCloseDisplay(d_); }
    // Windows shown on the display (a window left over from another run spoils the timing).
    int shownWindows() {
        Window root = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        int shown = 0;
        if (XQueryTree(d_, root_, &root, &parent, &kids, &n)) {
            for (unsigned i = 0; i < n; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d_, kids[i], &a) && a.map_state == IsViewable &&
                    a.width > 10)
                    ++shown;
            }
            XFree(kids);
        }
        return shown;
    }
    Display* display() { return d_; }

    using Pixels = std::vector<unsigned long>;
    Pixels grab() {
        Pixels out;
        out.reserve(ys_.size() * kWidth);
        for (int y : ys_) {
            XImage* im = XGetImage(d_, root_, x0_, y, kWidth, 1, AllPlanes, ZPixmap);
            if (!im) throw std::runtime_error("XGetImage failed");
            for (int x = 0; x < kWidth; ++x) out.push_back(XGetPixel(im, x, 0) & 0xFFFFFF);
            XDestroyImage(im);
        }
        return out;
    }
    static double match(const Pixels& a, const Pixels& b) {
        size_t same = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) same += a[i] == b[i];
        return a.empty() ? 0 : double(same) / double(a.size());
    }

  private:
    static constexpr int kWidth = 1200;
    Display* d_;
    Window root_;
    int x0_ = 0;
    std::vector<int> ys_;
};

// Children still running: ended on every way out, so no window is left on the display.
using bench::exited;
using bench::killAll;
using bench::killAndReap;
using bench::launch;
using bench::peakRssMb;
using bench::procStatus;

struct Program {
    std::string name;
    std::string path;
    ScreenProbe::Pixels painted;  // the screen once its window is fully painted
};

class StartupBench {
  public:
    explicit StartupBench(std::string drive)
        : drive_(std::move(drive)), installed_(drive_ + "/twdemo/wd") {}

    // Start once, wait until the picture on the screen stays the same for a second, and
    // keep it as the program's painted window.
    void calibrate(Program& p) {
        waitClear();
        const auto before = probe_.grab();
        const pid_t pid = launch({p.path});
        ScreenProbe::Pixels last;
        double stableSince = nowSeconds();
        const double start = nowSeconds(), deadline = start + bench::patient(30);
        while (nowSeconds() < deadline) {
            const auto now = probe_.grab();
            if (now != last) {
                last = now;
                stableSince = nowSeconds();
            } else if (ScreenProbe::match(now, before) < 0.5 && nowSeconds() - stableSince > 1.0) {
                break;
            }
            if (exited(pid))
                throw std::runtime_error(p.name + " ended before its window was painted");
            pause(0.01);
        }
        if (ScreenProbe::match(last, before) >= 0.5) {
            killAndReap(pid);
            throw std::runtime_error(p.name + " showed no painted window in time");
        }
        p.painted = last;
        empty_ = before;
        if (getenv("BENCH_DEBUG"))
            std::fprintf(stderr, "%s: calibrated after %.1f s, painted vs empty %.3f\n",
                         p.name.c_str(), nowSeconds() - start, ScreenProbe::match(before, last));
        killAndReap(pid);
    }

    // Seconds from exec to the painted window on the screen.
    double timeToPainted(const Program& p, pid_t* keep = nullptr) {
        waitClear();
        const double t0 = nowSeconds();
        const pid_t pid = launch({p.path});
        if (getenv("BENCH_DEBUG")) {
            const auto g = probe_.grab();
            std::fprintf(
                stderr, "%s: start, screen vs empty %.3f, vs painted %.3f, painted vs empty %.3f\n",
                p.name.c_str(), ScreenProbe::match(g, empty_), ScreenProbe::match(g, p.painted),
                ScreenProbe::match(empty_, p.painted));
        }
        for (;;) {
            if (ScreenProbe::match(probe_.grab(), p.painted) >= 0.99) break;
            if (nowSeconds() - t0 > bench::patient(30) || exited(pid))
                throw std::runtime_error(p.name + " did not paint its window");
            pause(0.001);
        }
        const double t = nowSeconds() - t0;
        if (getenv("BENCH_DEBUG")) std::fprintf(stderr, "%s: %.1f ms\n", p.name.c_str(), t * 1000);
        if (keep)
            *keep = pid;
        else
            killAndReap(pid);
        return t;
    }

    // The drive's word files put back as installed: the next start is a first run.
    void resetFirstRun() { installed_.restore(); }
    // Whether the last start wrote the word files a first run writes.
    bool firstRunDone() const { return fs::exists(drive_ + "/twdemo/wd/wd2.ddt"); }

    ScreenProbe& probe() { return probe_; }

  private:
    // The previous window must be gone before the next start is timed.
    void waitClear() {
        if (empty_.empty()) return;
        const double deadline = nowSeconds() + bench::patient(10);
        while (ScreenProbe::match(probe_.grab(), empty_) < 0.99) {
            if (nowSeconds() > deadline)
                throw std::runtime_error("the screen did not clear after a run");
            pause(0.005);
        }
    }
    std::string drive_;
    bench::WordFiles installed_;
    ScreenProbe probe_;
    ScreenProbe::Pixels empty_;
};

// ---- memory and CPU from /proc -----------------------------------------------------------

struct ThreadUse {
    std::string name;
    double cpuSeconds = 0;
    long switches = 0;  // voluntary and involuntary: every time it woke up and ran
};

std::map<std::string, ThreadUse> threadUse(pid_t pid) {
    std::map<std::string, ThreadUse> out;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string tid = e.path().filename();
        ThreadUse u;
        std::ifstream(e.path() / "comm") >> u.name;
        unsigned long long ns = 0;
        std::ifstream(e.path() / "schedstat") >> ns;
        u.cpuSeconds = double(ns) / 1e9;
        auto st = procStatus("/proc/" + std::to_string(pid) + "/task/" + tid + "/status");
        u.switches = st["voluntary_ctxt_switches"] + st["nonvoluntary_ctxt_switches"];
        out[tid] = u;
    }
    return out;
}

struct IdleUse {
    double mainCpuMs = 0, allCpuMs = 0;
    double mainWakeups = 0, allWakeups = 0;  // per second
    std::string busiest;                     // the other thread that woke most
};

IdleUse idleUse(pid_t pid, double seconds) {
    const auto a = threadUse(pid);
    pause(seconds);
    const auto b = threadUse(pid);
    IdleUse r;
    long busiest = -1;
    for (const auto& [tid, ub] : b) {
        const auto it = a.find(tid);
        const ThreadUse ua = it == a.end() ? ThreadUse{} : it->second;
        const double cpu = (ub.cpuSeconds - ua.cpuSeconds) * 1000;
        const double wake = double(ub.switches - ua.switches) / seconds;
        r.allCpuMs += cpu;
        r.allWakeups += wake;
        if (tid == std::to_string(pid)) {
            r.mainCpuMs = cpu;
            r.mainWakeups = wake;
        } else if (ub.switches - ua.switches > busiest) {
            busiest = ub.switches - ua.switches;
            char buf[128];
            std::snprintf(buf, sizeof buf, "%s: %.1f wakeups/s, %.2f ms CPU", ub.name.c_str(), wake,
                          cpu);
            r.busiest = buf;
        }
    }
    return r;
}

// The start-up figures: exec to the painted main menu on the prepared drive and on a first
// run, against the bare window, interleaved start by start.
int startupTable(StartupBench& sb, const Program& prog, const Program& bare, int runs) {
    std::vector<double> tBare, tProg, tFirst;
    for (int i = 0; i < runs; ++i) {
        tBare.push_back(sb.timeToPainted(bare));
        tProg.push_back(sb.timeToPainted(prog));
        sb.resetFirstRun();
        tFirst.push_back(sb.timeToPainted(prog));
        if (!sb.firstRunDone()) throw std::runtime_error("the first run made no word files");
    }
    bench::Table t("start-up: exec to the window painted on the screen (Xvfb, 1280x1024)");
    auto inMs = [](std::vector<double> v) {
        for (double& x : v) x *= 1000;
        return v;
    };
    const double mb = bench::median(tBare);
    t.row("main menu painted, prepared drive", inMs(tProg), inMs(tBare), "ms", "<= 1.3x bare",
          bench::median(tProg) <= 1.3 * mb);
    t.row("main menu painted, first run (demo)", inMs(tFirst), inMs(tBare), "ms", "<= 1.3x bare",
          bench::median(tFirst) <= 1.3 * mb);
    t.note(std::to_string(runs) +
           " starts of each, interleaved; the screen polled every 1 ms; the first run on the "
           "demo install as it came, the prepared drive the same after its first run");
    return t.missed();
}

// One start left running until it has stopped using the CPU (a program paints screens ahead
// on threads after its first one shows); its peak memory and its idle use over 3 s then.
struct Settled {
    pid_t pid = 0;
    double peakMb = 0;
    IdleUse idle;
    std::string note;
};

Settled startAndSettle(StartupBench& sb, const Program& p) {
    Settled s;
    sb.timeToPainted(p, &s.pid);
    const double timeout = bench::patient(60);
    const double waited = bench::waitUntilIdle(s.pid, timeout);
    char note[160];
    if (waited < 0)
        std::snprintf(note, sizeof note, "%s: still busy after %.0f s, read anyway", p.name.c_str(),
                      timeout);
    else
        std::snprintf(note, sizeof note, "%s: idle %.1f s after its window was painted",
                      p.name.c_str(), waited);
    s.note = note;
    s.peakMb = peakRssMb(s.pid);
    s.idle = idleUse(s.pid, 3.0);
    return s;
}

// Main menu -> ABC 123 menu -> each activity (where it exists) -> back, then Quit; the
// program's peak memory after it. A child that is not built leaves the key to the ABC
// menu, whose Esc returns to the main menu, where the following "e" does nothing.
int runThroughMenus(pid_t pid, double bareMb, bench::Table& m) {
    bench::XKeys kb;
    if (!kb.available()) {
        m.note("XTest is not available: the run through the menus was left out");
        killAndReap(pid);
        return 0;
    }
    // Pointer over the window so the keys go there whatever the focus rule.
    kb.pointerTo(640, 300);
    for (const char* child : {"a", "r", "p", "s", "n", "c"}) {
        for (const char* k : {"a", child, "Escape", "e"}) {
            kb.press(k);
            pause(0.4);
            if (exited(pid))
                throw std::runtime_error("brsprout2 ended during the run through the menus");
        }
    }
    m.row("peak RSS after a run through the menus", peakRssMb(pid), bareMb, "MB");
    kb.press("q");
    const double deadline = nowSeconds() + bench::patient(5);
    while (nowSeconds() < deadline) {
        if (exited(pid)) return 0;
        pause(0.01);
    }
    killAndReap(pid);
    m.note("Quit did not end the program within 5 s");
    return 1;
}

// Memory and idle use: one start of each, left running.
int memoryTable(StartupBench& sb, const Program& prog, const Program& bare) {
    bench::Table m("memory and idle use");
    const Settled b = startAndSettle(sb, bare);
    killAndReap(b.pid);
    const Settled p = startAndSettle(sb, prog);
    m.row("peak RSS at the main menu", p.peakMb, b.peakMb, "MB", "< 50 MB", p.peakMb < 50);
    m.row("idle on the main menu: UI thread CPU in 3 s", p.idle.mainCpuMs, b.idle.mainCpuMs, "ms",
          "< 1 ms", p.idle.mainCpuMs < 1.0);
    m.row("idle on the main menu: UI thread wakeups", p.idle.mainWakeups, b.idle.mainWakeups, "/s",
          "< 1 /s", p.idle.mainWakeups < 1.0);
    m.row("idle on the main menu: all threads CPU in 3 s", p.idle.allCpuMs, b.idle.allCpuMs, "ms");
    m.row("idle on the main menu: all threads wakeups", p.idle.allWakeups, b.idle.allWakeups, "/s");
    if (!p.idle.busiest.empty()) m.note("busiest other thread of brsprout2: " + p.idle.busiest);
    m.note(b.note);
    m.note(p.note);
    const int quit = runThroughMenus(p.pid, b.peakMb, m);
    return m.missed() + quit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <brsprout2> <bare window> <drive> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 4 ? std::max(3, std::atoi(argv[4])) : 20;
    char tmpl[] = "/tmp/bs-bench-XXXXXX";
    const std::string work = mkdtemp(tmpl);
    const std::string drive = work + "/drive";
    setenv("BRAINSPROUT_DRIVE_C", drive.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("BRAINSPROUT_TRACE");
    int missed = 0;
    try {
        fs::copy(argv[3], drive, fs::copy_options::recursive);
        StartupBench sb(drive);
        if (sb.probe().shownWindows() > 0)
            throw std::runtime_error(
                "the display already shows windows: use a display of its own (bash bench/run.sh)");
        Program prog{"brsprout2", argv[1], {}};
        Program bare{"bare Qt window", argv[2], {}};
        // Warm the caches (fonts, libraries) and learn both painted pictures; the program's
        // calibration is the drive's first run.
        sb.calibrate(bare);
        sb.calibrate(prog);
        missed += startupTable(sb, prog, bare, runs);
        missed += memoryTable(sb, prog, bare);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "start-up bench: %s\n", e.what());
        bench::cleanUp(work);
        return 2;
    }
    bench::cleanUp(work);
    return missed ? 1 : 0;
}
