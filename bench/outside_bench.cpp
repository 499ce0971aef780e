// What a child meets, measured from outside the real program on an X server (run under
// Xvfb by bench/run.sh), each figure beside a bare reference taken in the same run:
//
// - screen switch: a key sent to the X server (XTest) to the next screen's pixels on the
//   server, on every switch of a tour through the program, first visits included; the
//   reference shows one prepared window after another holding the same pictures;
// - memory: the peak resident memory over the tour against the peak at the main menu;
// - idle: wake-ups and CPU of all threads on the main menu and on a screen that waits for
//   a key after a sound has played;
// - key to sound: a key to the first non-silent samples SDL's disk audio driver writes
//   (into a FIFO read here), against a raw SDL program playing the same WAV on the same
//   key; the recording's own lead silence subtracted; and the first play of the 27.5 s
//   song against the first play of a short recording.
//
// - story cues: each word recording the story reader asks for in automatic word reading at
//   Normal, over a whole story, against its schedule (the same reader on the simulated
//   platform, in exact virtual time).
//
//   bs_bench_outside <brsprout2> <talemill3> <bs_ref_switch> <bs_ref_sound> <bs_bare_window>
//                    <bs_cue_schedule> <drive> [passes]
//
// <drive> is a prepared drive C: folder (the demo install); it is copied, not changed.
// BENCH_SECTIONS (e.g. "switch,sound") runs only those of: switch, idle, sound, cues.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "BenchUtil.h"
#include "Children.h"
#include "Tours.h"
#include "WavFiles.h"
#include "XKeys.h"

namespace fs = std::filesystem;
using bench::nowSeconds;

namespace {

constexpr int kWindowW = 1274, kWindowH = 992;  // the 1280x1024 edition's windows

void pause(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

[[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error(why);
}

// ---- processes ---------------------------------------------------------------------------

using bench::exited;
using bench::killAll;
using bench::killAndReap;
using bench::launch;
using bench::peakRssMb;
using bench::procStatus;

// ---- /proc --------------------------------------------------------------------------------

struct Use {
    double cpuMs = 0;
    long wakeups = 0;  // context switches: each time a thread woke and ran
    std::string busiest;
};

std::map<std::string, std::pair<double, long>> threadUse(pid_t pid) {
    std::map<std::string, std::pair<double, long>> out;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string name;
        std::ifstream(e.path() / "comm") >> name;
        unsigned long long ns = 0;
        std::ifstream(e.path() / "schedstat") >> ns;
        auto st = procStatus(e.path() / "status");
        out[e.path().filename().string() + " " + name] = {
            double(ns) / 1e6, st["voluntary_ctxt_switches"] + st["nonvoluntary_ctxt_switches"]};
    }
    return out;
}

Use idleUse(pid_t pid, double seconds) {
    const auto a = threadUse(pid);
    pause(seconds);
    const auto b = threadUse(pid);
    Use u;
    long most = 0;
    for (const auto& [tid, ub] : b) {
        const auto it = a.find(tid);
        const auto ua = it == a.end() ? std::pair<double, long>{0, 0} : it->second;
        u.cpuMs += ub.first - ua.first;
        const long w = ub.second - ua.second;
        u.wakeups += w;
        if (w > most) {
            most = w;
            u.busiest = tid + " (" + std::to_string(w) + ")";
        }
    }
    return u;
}

// ---- the X server -------------------------------------------------------------------------

class Screen {
  public:
    Screen() {
        d_ = XOpenDisplay(nullptr);
        if (!d_) fail("no X display (run under Xvfb: bash bench/run.sh)");
        root_ = DefaultRootWindow(d_);
        const int sw = DisplayWidth(d_, DefaultScreen(d_)),
                  sh = DisplayHeight(d_, DefaultScreen(d_));
        x0_ = (sw - kWindowW) / 2;
        y0_ = (sh - kWindowH) / 2;
        // Lines across the window area, read back as the screen's state.
        for (int f = 1; f < 8; ++f) ys_.push_back(y0_ + kWindowH * f / 8);
        XWarpPointer(d_, None, root_, 0, 0, 0, 0, sw / 2, 4);
        XSync(d_, False);
        pidAtom_ = XInternAtom(d_, "_NET_WM_PID", False);
    }
    ~Screen() { XCloseDisplay(d_); }

    using Pixels = std::vector<uint32_t>;
    Pixels grab() {
        Pixels out;
        out.reserve(ys_.size() * kWindowW);
        for (int y : ys_) {
            XImage* im = XGetImage(d_, root_, x0_, y, kWindowW, 1, AllPlanes, ZPixmap);
            if (!im) fail("XGetImage failed");
            for (int x = 0; x < kWindowW; ++x) out.push_back(XGetPixel(im, x, 0) & 0xFFFFFF);
            XDestroyImage(im);
        }
        return out;
    }
    static double match(const Pixels& a, const Pixels& b) {
        size_t same = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) same += a[i] == b[i];
        return a.empty() ? 0 : double(same) / double(a.size());
    }
    // The whole window area as a binary PPM.
    void save(const std::string& path) {
        XImage* im = XGetImage(d_, root_, x0_, y0_, kWindowW, kWindowH, AllPlanes, ZPixmap);
        if (!im) fail("XGetImage failed");
        std::ofstream f(path, std::ios::binary);
        f << "P6\n" << kWindowW << ' ' << kWindowH << "\n255\n";
        for (int y = 0; y < kWindowH; ++y)
            for (int x = 0; x < kWindowW; ++x) {
                const unsigned long p = XGetPixel(im, x, y);
                const char rgb[3] = {char(p >> 16), char(p >> 8), char(p)};
                f.write(rgb, 3);
            }
        XDestroyImage(im);
    }
    // Waits until the screen has stayed the same for `still` seconds; false when it kept
    // changing until the timeout.
    bool settle(Pixels& out, double still, double timeout) {
        const double end = nowSeconds() + timeout;
        out = grab();
        double since = nowSeconds();
        while (nowSeconds() < end) {
            pause(0.01);
            Pixels now = grab();
            if (now != out) {
                out = std::move(now);
                since = nowSeconds();
            } else if (nowSeconds() - since >= still) {
                return true;
            }
        }
        return false;
    }
    // Seconds from t0 until the screen matches the picture; negative on timeout.
    double until(const Pixels& want, double t0, double timeout) {
        for (;;) {
            if (match(grab(), want) >= 0.995) return nowSeconds() - t0;
            if (nowSeconds() - t0 > timeout) return -1;
        }
    }
    // Seconds from t0 until the video area (the spelling screen's, 1280x1024 edition)
    // shows a frame: the middle line of the area differs from `before` in most of its
    // pixels and is no single colour (the player's empty black is not a frame); -1 when
    // none comes within the timeout.
    double untilVideo(const Pixels& before, double t0, double timeout) {
        const size_t line = 3;  // the probe line through the middle of the area
        const int from = 368, to = 368 + 541;
        for (;;) {
            const Pixels now = grab();
            size_t differ = 0;
            std::map<uint32_t, int> colours;
            for (int x = from; x < to; ++x) {
                const size_t k = line * kWindowW + size_t(x);
                differ += now[k] != before[k];
                ++colours[now[k]];
            }
            if (differ > size_t(to - from) / 2 && colours.size() > 16) return nowSeconds() - t0;
            if (nowSeconds() - t0 > timeout) return -1;
            pause(0.002);
        }
    }

    // The shown top-level window of a process.
    Window windowOf(pid_t pid) {
        Window r = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!XQueryTree(d_, root_, &r, &parent, &kids, &n)) return 0;
        for (unsigned i = 0; i < n && !found; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(d_, kids[i], &a) || a.map_state != IsViewable) continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d_, kids[i], pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) == Success &&
                data) {
                if (items == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid)
                    found = kids[i];
                XFree(data);
            }
        }
        XFree(kids);
        return found;
    }
    void focus(Window w) {
        XSetInputFocus(d_, w, RevertToPointerRoot, CurrentTime);
        XSync(d_, False);
    }

  private:
    Display* d_;
    Window root_;
    Atom pidAtom_;
    int x0_ = 0, y0_ = 0;
    std::vector<int> ys_;
};

// ---- the program's trace ------------------------------------------------------------------

// Screens shown, in order, from the program's trace file.
std::vector<std::string> shownScreens(const std::string& traceFile) {
    std::vector<std::string> out;
    std::ifstream f(traceFile);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string t, ev, screen;
        std::getline(in, t, '\t');
        std::getline(in, ev, '\t');
        std::getline(in, screen, '\t');
        if (ev == "show") out.push_back(screen);
    }
    return out;
}

// ---- sound through a FIFO ---------------------------------------------------------------------

// Reads what SDL's disk audio driver writes (16-bit mono, 44100 Hz, 512-sample periods)
// and tells when the sound started after arm(). The first loud sample's place in the
// stream, less the recording's own lead silence, is the place where the recording began.
// The driver writes each period of 1024 bytes through a stdio buffer of 4096, so the FIFO
// receives four periods at once when the fourth is made; a period's own time is the time
// its block arrived less the periods made after it in that block (the driver's period is
// measured from blocks that came one after the other). So neither the buffering nor the
// length of the lead silence enters the figure.
class SoundTap {
  public:
    static constexpr long long kPeriodBytes = 1024, kBlockBytes = 4096;

    explicit SoundTap(std::string path) : path_(std::move(path)) {
        fs::remove(path_);
        if (mkfifo(path_.c_str(), 0600) != 0) fail("mkfifo " + path_);
        fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd_ < 0) fail("open " + path_);
        thread_ = std::thread([this] { loop(); });
    }
    ~SoundTap() {
        quit_ = true;
        thread_.join();
        close(fd_);
        fs::remove(path_);
    }
    const std::string& path() const { return path_; }
    void arm() {
        std::lock_guard lock(m_);
        armPos_ = pos_;
        loudPos_ = -1;
        armed_ = true;
    }
    // Time at which the recording's first period was made (its lead silence of
    // leadSeconds taken off the first loud sample's place); 0 while no loud sample came
    // since arm().
    double started(double leadSeconds) {
        std::lock_guard lock(m_);
        if (loudPos_ < 0 || blockGaps_.empty()) return 0;
        const long long start =
            std::max(armPos_, loudPos_ - 2 * (long long)std::llround(leadSeconds * 44100));
        const double period = bench::median(blockGaps_) / double(kBlockBytes / kPeriodBytes);
        const long long after =
            kBlockBytes / kPeriodBytes - 1 - (start % kBlockBytes) / kPeriodBytes;
        for (const auto& [end, t] : reads_)
            if (end > start) return t - double(after) * period;
        return 0;
    }
    // Seconds since the last loud sample was read.
    double quietFor() const { return nowSeconds() - lastLoud_; }

  private:
    void loop() {
        std::vector<int16_t> buf(4096);
        while (!quit_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = read(fd_, buf.data(), buf.size() * 2);
            if (n <= 0) {
                pause(0.005);  // no writer (yet, or any more)
                continue;
            }
            const double t = nowSeconds();
            std::lock_guard lock(m_);
            long long loudAt = -1;
            for (ssize_t i = 0; i < n / 2 && loudAt < 0; ++i)
                if (std::abs(buf[size_t(i)]) > kLoud) loudAt = pos_ + 2 * i;
            // A block right after the one before, while the driver is writing steadily.
            if (n == kBlockBytes && !reads_.empty() && reads_.back().first == pos_ &&
                t - reads_.back().second < 0.1) {
                blockGaps_.push_back(t - reads_.back().second);
                if (blockGaps_.size() > 200) blockGaps_.erase(blockGaps_.begin());
            }
            pos_ += n;
            reads_.push_back({pos_, t});
            while (reads_.size() > 4000) reads_.pop_front();
            if (loudAt >= 0) {
                lastLoud_ = t;
                if (armed_) {
                    loudPos_ = loudAt;
                    armed_ = false;
                }
            }
        }
    }
    std::string path_;
    int fd_ = -1;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::atomic<double> lastLoud_{0};
    std::mutex m_;
    bool armed_ = false;
    long long pos_ = 0, armPos_ = 0, loudPos_ = -1;
    std::deque<std::pair<long long, double>> reads_;  // stream place after a read, its time
    std::vector<double> blockGaps_;

  public:
    static constexpr int kLoud = 328;  // 1% of full scale
};

// ---- the bench ----------------------------------------------------------------------------

struct Paths {
    std::string program, reader, refSwitch, refSound, bare, schedule, refVideo, drive, work;
};

// One word recording asked for: its page, the seconds since the story's first one, its path.
struct Cue {
    int page = 0;
    double t = 0;
    std::string path;
};

// The word recordings a trace file shows asked for, in order (the story's own folder).
std::vector<Cue> tracedCues(const std::string& traceFile) {
    std::vector<Cue> out;
    std::ifstream f(traceFile);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string t, ev, mode, path;
        std::getline(in, t, '\t');
        std::getline(in, ev, '\t');
        std::getline(in, mode, '\t');
        std::getline(in, path, '\t');
        if (ev != "sound" || path.rfind("c:/twdemo/st/", 0) != 0) continue;
        out.push_back({0, std::atof(t.c_str()), path});
    }
    return out;
}

class Bench {
  public:
    explicit Bench(Paths p) : p_(std::move(p)) {}

    std::map<std::string, std::string> programEnv(const std::string& audio = "dummy",
                                                  const std::string& fifo = {}) {
        return {{"BRAINSPROUT_DRIVE_C", p_.drive},
                {"BRAINSPROUT_TRACE", trace_},
                {"SDL_AUDIODRIVER", audio},
                {"SDL_DISKAUDIOFILE", fifo}};
    }

    // Starts the program and waits for its main menu to stand still on the screen.
    pid_t startProgram(Screen::Pixels* menu, const std::map<std::string, std::string>& env) {
        fs::remove(trace_);
        const pid_t pid = launch({p_.program}, env);
        Screen::Pixels shot;
        const double end = nowSeconds() + 30;
        while (shownScreens(trace_).empty()) {
            if (exited(pid) || nowSeconds() > end) fail("the program did not show its main menu");
            pause(0.01);
        }
        if (!screen_.settle(shot, 0.5, 10)) fail("the main menu did not stand still");
        if (menu) *menu = shot;
        return pid;
    }

    // ---- the tour ----
    struct Calibrated {
        Screen::Pixels picture;
        bool still = true;  // stood still once shown
        bool same = false;  // looks like the screen before
        bool timed(const bench::TourStep& s) const { return s.timed && still && !same; }
    };

    void calibrate(const std::vector<bench::TourStep>& tour) {
        const pid_t pid = startProgram(&menu_, programEnv());
        steps_.clear();
        screen_.save(p_.work + "/step0.ppm");
        images_ = {p_.work + "/step0.ppm"};
        for (size_t i = 0; i < tour.size(); ++i) {
            const auto& s = tour[i];
            const size_t before = shownScreens(trace_).size();
            keys_.press(s.key);
            if (s.shows) waitShown(before, s.screen);
            Calibrated c;
            c.still = screen_.settle(c.picture, 0.6, s.video ? 12 : 6);
            const auto shown = shownScreens(trace_);
            if (exited(pid)) fail(std::string("the program ended at tour step ") + s.key);
            if ((s.shows && shown.size() <= before) || shown.empty() || shown.back() != s.screen)
                fail("tour step " + std::to_string(i + 1) + " (" + s.key + "): expected " +
                     s.screen + ", the program shows " + (shown.empty() ? "-" : shown.back()));
            // A switch that changes nothing on the screen cannot be timed by its pixels.
            const Screen::Pixels& prev = steps_.empty() ? menu_ : steps_.back().picture;
            c.same = Screen::match(prev, c.picture) >= 0.995;
            const std::string img = p_.work + "/step" + std::to_string(i + 1) + ".ppm";
            screen_.save(img);
            images_.push_back(img);
            steps_.push_back(std::move(c));
        }
        killAndReap(pid);
    }

    struct Pass {
        std::vector<double> switches;  // per step, -1 when not timed
        double menuPeak = 0, tourPeak = 0;
        double beforeVideoPeak = 0;  // the peak over the tour up to the video
        double video = -1;           // key to the video's first frame on the screen
    };

    Pass programPass(const std::vector<bench::TourStep>& tour) {
        Pass r;
        const pid_t pid = startProgram(nullptr, programEnv());
        pause(1.0);
        r.menuPeak = peakRssMb(pid);
        for (size_t i = 0; i < tour.size(); ++i) {
            const bool timed = steps_[i].timed(tour[i]);
            const size_t before = shownScreens(trace_).size();
            Screen::Pixels still;
            if (tour[i].video) {
                r.beforeVideoPeak = peakRssMb(pid);
                still = screen_.grab();
            }
            const double t0 = keys_.press(tour[i].key);
            double t = -1;
            if (tour[i].video) r.video = screen_.untilVideo(still, t0, 15);
            if (!timed && tour[i].shows) waitShown(before, tour[i].screen);
            if (timed) {
                t = screen_.until(steps_[i].picture, t0, 5);
                if (t < 0) fail(std::string("no switch to ") + tour[i].screen + " within 5 s");
            }
            Screen::Pixels shot;
            screen_.settle(shot, 0.3, timed ? 3 : tour[i].video ? 12 : 6);
            r.switches.push_back(t);
            if (exited(pid)) fail("the program ended during the tour");
        }
        r.tourPeak = peakRssMb(pid);
        killAndReap(pid);
        return r;
    }

    Pass referencePass(const std::vector<bench::TourStep>& tour) {
        Pass r;
        std::vector<std::string> args{p_.refSwitch};
        args.insert(args.end(), images_.begin(), images_.end());
        const pid_t pid = launch(args, {});
        if (screen_.until(menu_, nowSeconds(), 30) < 0) fail("the switch reference did not start");
        Screen::Pixels shot;
        screen_.settle(shot, 0.3, 5);
        pause(0.5);
        for (size_t i = 0; i < tour.size(); ++i) {
            const bool timed = steps_[i].timed(tour[i]);
            const double t0 = keys_.press(tour[i].key);
            double t = screen_.until(steps_[i].picture, t0, 5);
            if (t < 0) fail("the switch reference did not show step " + std::to_string(i + 1));
            screen_.settle(shot, 0.1, 2);
            r.switches.push_back(timed ? t : -1);
        }
        r.tourPeak = peakRssMb(pid);
        killAndReap(pid);
        return r;
    }

    // ---- idle ----
    struct Idle {
        Use menu, waiting, bare;
    };

    Idle idle() {
        Idle r;
        const pid_t bare = launch({p_.bare}, {});
        pause(2.0);
        r.bare = idleUse(bare, 3.0);
        killAndReap(bare);
        pause(0.3);
        const pid_t pid = startProgram(nullptr, programEnv());
        pause(1.5);
        r.menu = idleUse(pid, 3.0);
        // The letter board, after a letter's voice has played out.
        keys_.press("a");
        pause(0.8);
        keys_.press("a");
        pause(0.8);
        keys_.press("a");
        pause(2.0);
        r.waiting = idleUse(pid, 3.0);
        killAndReap(pid);
        return r;
    }

    // ---- key to sound ----
    struct Sound {
        std::vector<double> progShort, refShort, progLong, refLong, progFirst;
    };

    Sound keyToSound(int launches, int cycles) {
        Sound r;
        const std::string wv = p_.drive + "/twdemo/wv/";
        std::map<char, double> lead;
        for (char c = 'A'; c <= 'E'; ++c)
            lead[c] = bench::leadSilence(wv + c + ".wav", SoundTap::kLoud);
        for (int l = 0; l < launches; ++l) {
            SoundTap progTap(p_.work + "/prog.fifo"), refTap(p_.work + "/ref.fifo");
            const pid_t ref = launch({p_.refSound, wv}, {{"SDL_AUDIODRIVER", "disk"},
                                                         {"SDL_DISKAUDIOFILE", refTap.path()}});
            const pid_t pid = startProgram(nullptr, programEnv("disk", progTap.path()));
            pause(0.5);
            const Window refWin = waitWindow(ref), progWin = waitWindow(pid);
            screen_.focus(progWin);
            keys_.press("a");  // to the ABC 123 menu
            pause(0.6);
            auto once = [&](pid_t who, Window win, SoundTap& tap, char letter) {
                // The window the key is for; silence on its output first.
                screen_.focus(who == pid ? screen_.windowOf(pid) : win);
                pause(0.05);
                const double end = nowSeconds() + 30;
                while (tap.quietFor() < 0.1 && nowSeconds() < end) pause(0.01);
                tap.arm();
                const char name[2] = {char(letter - 'A' + 'a'), 0};
                const double t0 = keys_.press(name);
                while (tap.started(lead[letter]) == 0 && nowSeconds() - t0 < 2) pause(0.0005);
                const double t = tap.started(lead[letter]);
                if (t == 0) fail(std::string("no sound for the key ") + letter);
                return t - t0;
            };
            for (int c = 0; c < cycles; ++c) {
                screen_.focus(screen_.windowOf(pid));
                keys_.press("a");  // a fresh letter board
                pause(0.6);
                for (char letter = 'A'; letter <= 'E'; ++letter) {
                    const bool song = letter == 'E';
                    const double rt = once(ref, refWin, refTap, letter);
                    (song ? r.refLong : r.refShort).push_back(rt);
                    const double pt = once(pid, progWin, progTap, letter);
                    (song ? r.progLong : r.progShort).push_back(pt);
                    if (c == 0 && !song) r.progFirst.push_back(pt);
                    pause(song ? 0.3 : 0.8);
                }
                // Esc cuts the song: back to the ABC 123 menu.
                screen_.focus(refWin);
                keys_.press("Escape");
                screen_.focus(screen_.windowOf(pid));
                keys_.press("Escape");
                pause(0.6);
            }
            killAndReap(pid);
            killAndReap(ref);
        }
        return r;
    }

    // Waits (up to 10 s) until the trace shows the screen after the first `before` shows.
    void waitShown(size_t before, const std::string& screen) {
        const double end = nowSeconds() + 10;
        while (nowSeconds() < end) {
            const auto shown = shownScreens(trace_);
            if (shown.size() > before && shown.back() == screen) return;
            pause(0.02);
        }
    }

    // ---- story cues ----
    struct Cues {
        std::vector<double> deviation;  // seconds, each cue against its schedule
        std::vector<double> pageMedian;
        std::string problem;
    };

    Cues storyCues() {
        Cues r;
        std::vector<Cue> schedule;
        {
            const std::string cmd = "'" + p_.schedule + "' '" + p_.drive + "' 2>/dev/null";
            FILE* f = popen(cmd.c_str(), "r");
            if (!f) fail("cannot run the cue schedule");
            char buf[1024];
            while (std::fgets(buf, sizeof buf, f)) {
                std::istringstream in(buf);
                Cue c;
                in >> c.page >> c.t >> c.path;
                if (!c.path.empty()) schedule.push_back(c);
            }
            pclose(f);
        }
        if (schedule.empty()) fail("the cue schedule is empty (no story on the drive?)");
        fs::remove(trace_);
        const pid_t pid = launch({p_.reader}, programEnv());
        const double end0 = nowSeconds() + 30;
        while (shownScreens(trace_).empty() || shownScreens(trace_).back() != "frmRead") {
            if (exited(pid) || nowSeconds() > end0) fail("the story reader did not show its menu");
            pause(0.02);
        }
        Screen::Pixels shot;
        screen_.settle(shot, 0.3, 5);
        screen_.focus(waitWindow(pid));
        keys_.press("w");
        pause(0.3);
        keys_.press("a");
        const double end = nowSeconds() + schedule.back().t + 30;
        std::vector<Cue> real;
        while (nowSeconds() < end) {
            pause(0.5);
            real = tracedCues(trace_);
            if (real.size() >= schedule.size()) break;
            if (exited(pid)) fail("the story reader ended during the story");
        }
        killAndReap(pid);
        if (getenv("BENCH_DEBUG"))
            fs::copy_file(trace_, "bs-bench-reader-trace.txt",
                          fs::copy_options::overwrite_existing);
        if (real.size() != schedule.size())
            r.problem = std::to_string(real.size()) + " cues asked for, the schedule has " +
                        std::to_string(schedule.size());
        const size_t n = std::min(real.size(), schedule.size());
        std::map<int, std::vector<double>> byPage;
        for (size_t i = 0; i < n; ++i) {
            if (real[i].path != schedule[i].path && r.problem.empty())
                r.problem = "cue " + std::to_string(i + 1) + " asked for " + real[i].path +
                            ", the schedule " + schedule[i].path;
            const double d = (real[i].t - real[0].t) - schedule[i].t;
            if (getenv("BENCH_DEBUG"))
                std::fprintf(stderr,
                             "cue %zu page %d schedule %.3f real %.3f deviation %+.1f ms %s\n",
                             i + 1, schedule[i].page, schedule[i].t, real[i].t - real[0].t,
                             d * 1000, real[i].path.c_str());
            r.deviation.push_back(d);
            byPage[schedule[i].page].push_back(d);
        }
        for (const auto& [page, ds] : byPage) r.pageMedian.push_back(bench::median(ds));
        return r;
    }

    Window waitWindow(pid_t pid) {
        const double end = nowSeconds() + 10;
        while (nowSeconds() < end) {
            if (const Window w = screen_.windowOf(pid)) return w;
            pause(0.02);
        }
        fail("no window of process " + std::to_string(pid));
    }

    void setTrace(std::string t) { trace_ = std::move(t); }

    // The peak resident memory of a reference left running for a while: the bare window,
    // or the same window playing a clip through the media stack to its end.
    double referencePeak(const std::vector<std::string>& argv, double seconds) {
        const pid_t pid = launch(argv, {});
        pause(seconds);
        if (exited(pid)) fail("the reference " + argv[0] + " ended early");
        const double mb = peakRssMb(pid);
        killAndReap(pid);
        return mb;
    }
    const std::vector<Calibrated>& steps() const { return steps_; }

  private:
    Paths p_;
    std::string trace_;
    Screen screen_;
    bench::XKeys keys_;
    Screen::Pixels menu_;
    std::vector<Calibrated> steps_;
    std::vector<std::string> images_;
};

std::vector<double> column(const std::vector<Bench::Pass>& passes, size_t step) {
    std::vector<double> v;
    for (const auto& p : passes)
        if (step < p.switches.size() && p.switches[step] >= 0) v.push_back(p.switches[step]);
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 9) {
        std::fprintf(stderr,
                     "usage: %s <brsprout2> <talemill3> <bs_ref_switch> <bs_ref_sound> "
                     "<bs_bare_window> <bs_cue_schedule> <bs_ref_video> <drive> [passes]\n",
                     argv[0]);
        return 2;
    }
    const int passes = argc > 9 ? std::max(2, std::atoi(argv[9])) : 5;
    char tmpl[] = "/tmp/bs-outside-XXXXXX";
    const std::string work = mkdtemp(tmpl);
    Paths paths{argv[1], argv[2], argv[3],         argv[4], argv[5],
                argv[6], argv[7], work + "/drive", work};
    int missed = 0;
    try {
        fs::copy(argv[8], paths.drive, fs::copy_options::recursive);
        // The letter E is the 27.5 s song here, so a key plays a long recording for the
        // first time exactly as it plays a short one.
        const std::string song = paths.drive + "/twdemo/ts/abc.wav";
        if (!fs::exists(song)) fail("the drive has no ts/abc.wav");
        fs::copy_file(song, paths.drive + "/twdemo/wv/E.wav", fs::copy_options::overwrite_existing);

        Bench b(paths);
        b.setTrace(work + "/trace.txt");
        const std::string only = getenv("BENCH_SECTIONS") ? getenv("BENCH_SECTIONS") : "";
        auto want = [&](const char* section) {
            return only.empty() || only.find(section) != std::string::npos;
        };
        const auto& tour = bench::mainTour();
        if (want("switch")) b.calibrate(tour);

        std::vector<Bench::Pass> prog, ref;
        for (int i = 0; i < passes && want("switch"); ++i) {
            prog.push_back(b.programPass(tour));
            ref.push_back(b.referencePass(tour));
        }
        auto ms = [](double s) { return s * 1000; };
        if (want("switch")) {
            bench::Table t("screen switch: XTest key to the next screen's pixels on the X server");
            std::vector<double> allP, allR;
            int ok = 0, timed = 0;
            for (size_t i = 0; i < tour.size(); ++i) {
                const auto cp = column(prog, i), cr = column(ref, i);
                if (cp.empty() || cr.empty()) continue;
                ++timed;
                const double mp = ms(bench::median(cp)), mr = ms(bench::median(cr));
                const bool met = mp <= 1.2 * mr;
                ok += met;
                std::string name = std::string(i == 0 ? "frmMain" : tour[i - 1].screen) + " -> " +
                                   tour[i].screen + " (" + tour[i].key + ")";
                t.row(name, mp, mr, "ms", "<= 1.2x (median)", met);
                allP.insert(allP.end(), cp.begin(), cp.end());
                allR.insert(allR.end(), cr.begin(), cr.end());
            }
            const double mp = ms(bench::median(allP)), mr = ms(bench::median(allR));
            t.row("every timed switch (median)", mp, mr, "ms");
            t.row("every timed switch (worst)", ms(bench::worst(allP)), ms(bench::worst(allR)),
                  "ms");
            std::map<std::string, std::string> untimed;
            for (size_t i = 0; i < tour.size(); ++i) {
                if (!column(prog, i).empty()) continue;
                const std::string why = *tour[i].why        ? tour[i].why
                                        : b.steps()[i].same ? "it looks like the screen before"
                                                            : "the screen changes by itself";
                untimed[why] += std::string(untimed[why].empty() ? "" : ", ") + tour[i].screen;
            }
            t.note(std::to_string(passes) +
                   " tours of each, interleaved, each from a fresh start " +
                   "(first visits included); " + std::to_string(ok) + " of " +
                   std::to_string(timed) + " switches met");
            for (const auto& [why, screens] : untimed) t.note("not timed, " + why + ": " + screens);
            std::vector<double> spread;
            for (size_t i = 0; i < tour.size(); ++i) {
                const auto cr = column(ref, i);
                if (cr.size() > 1) {
                    const double m = bench::median(cr);
                    spread.push_back((bench::worst(cr) - m) / m);
                }
            }
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          "noise: the reference's worst run of a switch is %.0f%% over its median "
                          "(median over the switches)",
                          100 * bench::median(spread));
            t.note(buf);
            missed += t.missed();
        }
        if (want("switch")) {
            bench::Table t("memory: peak resident memory (VmHWM)");
            std::vector<double> menu, tourPeak, refPeak, beforeVideo, video;
            for (const auto& p : prog) {
                menu.push_back(p.menuPeak);
                tourPeak.push_back(p.tourPeak);
                if (p.beforeVideoPeak > 0) beforeVideo.push_back(p.beforeVideoPeak);
                if (p.video >= 0) video.push_back(p.video);
            }
            for (const auto& p : ref) refPeak.push_back(p.tourPeak);
            const double m = bench::median(menu), tp = bench::median(tourPeak);
            t.row("peak at the main menu", m, NAN, "MB");
            if (!beforeVideo.empty()) {
                const double bv = bench::median(beforeVideo);
                t.row("peak over a tour of every screen", bv, m, "MB", "<= 1.5x the menu's",
                      bv <= 1.5 * m);
                t.row("peak, the spelling screen's video played", tp, m, "MB", "<= 2x the menu's",
                      tp <= 2 * m);
            } else {
                t.row("peak over a tour of every screen", tp, m, "MB", "<= 1.5x the menu's",
                      tp <= 1.5 * m);
            }
            if (!video.empty())
                t.row("spelling: last letter key to the video's first frame",
                      ms(bench::median(video)), NAN, "ms");
            t.row("reference holding every tour picture", bench::median(refPeak), NAN, "MB");
            if (!video.empty()) {
                // What the media stack itself costs: a bare window of the same size, alone
                // and playing the same clip to its end (5 s) with the same stack.
                const std::string clip = paths.drive + "/twdemo/av/CAT.avi";
                std::vector<double> bare, played;
                for (int i = 0; i < 3; ++i) {
                    bare.push_back(b.referencePeak({paths.bare}, 2));
                    played.push_back(b.referencePeak({paths.refVideo, clip}, 8));
                }
                const double bm = bench::median(bare), pm = bench::median(played);
                t.row("reference: a bare window", bm, NAN, "MB");
                t.row("reference: the bare window playing the clip", pm, bm, "MB");
                char buf[200];
                std::snprintf(buf, sizeof buf,
                              "the media stack adds %.0f MB to a bare window; the program's "
                              "video adds %.0f MB to its tour",
                              pm - bm, bench::median(tourPeak) - bench::median(beforeVideo));
                t.note(buf);
            }
            missed += t.missed();
        }
        if (want("idle")) {
            const Bench::Idle u = b.idle();
            bench::Table t("idle: all threads, 3 s with nothing playing");
            t.row("main menu: wake-ups", double(u.menu.wakeups), double(u.bare.wakeups), "", "0",
                  u.menu.wakeups == 0);
            t.row("main menu: CPU", u.menu.cpuMs, u.bare.cpuMs, "ms", "< 1 ms", u.menu.cpuMs < 1);
            t.row("letter board after a sound: wake-ups", double(u.waiting.wakeups),
                  double(u.bare.wakeups), "", "0", u.waiting.wakeups == 0);
            t.row("letter board after a sound: CPU", u.waiting.cpuMs, u.bare.cpuMs, "ms", "< 1 ms",
                  u.waiting.cpuMs < 1);
            if (u.menu.wakeups) t.note("busiest thread on the menu: " + u.menu.busiest);
            if (u.waiting.wakeups) t.note("busiest thread on the board: " + u.waiting.busiest);
            t.note("reference: an empty Qt window");
            missed += t.missed();
        }
        if (want("sound")) {
            const Bench::Sound s = b.keyToSound(passes >= 5 ? 3 : 2, 3);
            bench::Table t(
                "key -> sound: XTest key to the first loud samples SDL's disk driver writes");
            const double ps = ms(bench::median(s.progShort)), rs = ms(bench::median(s.refShort));
            t.row("short recording (median)", ps, rs, "ms", "<= 1.2x raw SDL", ps <= 1.2 * rs);
            t.row("short recording (worst)", ms(bench::worst(s.progShort)),
                  ms(bench::worst(s.refShort)), "ms");
            t.row("short recording, first play (median)", ms(bench::median(s.progFirst)), rs, "ms");
            const double pl = ms(bench::median(s.progLong)), rl = ms(bench::median(s.refLong));
            t.row("27.5 s song, vs the program's short ones", pl, ps, "ms", "<= 1.2x short + 1 ms",
                  pl <= 1.2 * ps + 1);
            t.row("27.5 s song (median), vs raw SDL", pl, rl, "ms");
            t.note(std::to_string(s.progShort.size() + s.progLong.size()) +
                   " keys each, interleaved key by key; the recording's lead silence subtracted");
            t.note(
                "reference: raw SDL_LoadWAV + convert + SDL_QueueAudio on an SDL window's key, "
                "device always running");
            missed += t.missed();
        }
        if (want("cues")) {
            const Bench::Cues c = b.storyCues();
            bench::Table t(
                "story cues: each word recording asked for against its schedule, "
                "a whole story, automatic word reading at Normal");
            std::vector<double> dev;
            for (double d : c.deviation) dev.push_back(std::abs(d) * 1000);
            const double med = bench::median(dev), w = bench::worst(dev);
            t.row("deviation from the schedule (median)", med, NAN, "ms", "<= 5 ms", med <= 5);
            t.row("deviation from the schedule (worst)", w, NAN, "ms", "< 55 ms (a tick)", w < 55);
            const double drift =
                c.pageMedian.empty() ? NAN : (c.pageMedian.back() - c.pageMedian.front()) * 1000;
            t.row("drift: last page's median less the first's", drift, NAN, "ms", "|drift| <= 5 ms",
                  std::abs(drift) <= 5);
            t.note(std::to_string(c.deviation.size()) + " cues on " +
                   std::to_string(c.pageMedian.size()) +
                   " pages; the schedule: the same reader on the simulated platform in exact "
                   "virtual time; times from the reader's trace, from its first cue");
            if (!c.problem.empty()) {
                t.note("MISMATCH: " + c.problem);
                ++missed;
            }
            missed += t.missed();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "outside bench: %s\n", e.what());
        bench::cleanUp(work);
        return 2;
    }
    bench::cleanUp(work);
    return missed ? 1 : 0;
}
