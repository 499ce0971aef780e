// What a child meets, measured from outside the real program on an X server (run under
// Xvfb by bench/run.sh), each figure beside a bare reference taken in the same run:
//
// - screen switch: a key sent to the X server (XTest) to the next screen's pixels on the
//   server, on every switch of a tour through the program, first visits included; the
//   reference repaints one prepared window with the same pictures (the floor for these
//   pixels on this X server);
// - memory: the peak resident memory over the tour before any video against the peak at the
//   main menu; the peak with the spelling and the create wizard's videos played, and the
//   resident memory settled back on the main menu, against a bare window that plays the
//   same clips with the same media stack and then closes its player;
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
//   bs_bench_outside <brsprout> <talemill> <bs_ref_switch> <bs_ref_sound> <bs_bare_window>
//                    <bs_cue_schedule> <bs_ref_video> <drive> [passes]
//
// The watched area is the program's window, centred on the screen: each edition runs on a
// screen of its own size. The whole tour and the video's probe are the 1280x1024 edition's.
//
// <drive> is a prepared drive C: folder (the demo install); it is copied, not changed.
// BENCH_SECTIONS (e.g. "switch,sound") runs only those of: whole (the main program's whole
// tour, memory included), switch (its switch tour alone), reader (the reader's tour), idle,
// sound, cues. BENCH_SETTLE: seconds left on the main menu after the last video before its
// memory is read (default 20).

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
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "BenchUtil.h"
#include "Children.h"
#include "PageView.h"
#include "Tours.h"
#include "WavFiles.h"
#include "XKeys.h"

namespace fs = std::filesystem;
using bench::nowSeconds;

namespace {

// The spelling screen's video area in the 1280x1024 edition (its place in the window, a
// few pixels inside its frame), where the first clip of a run is watched.
constexpr int kVideoX = 372, kVideoY = 252, kVideoW = 533, kVideoH = 416;
// The spelling screen asks for the word's clip at the praise's third tick, 3 s after the
// last letter's voice started.
constexpr double kClipAskedAfter = 3.0;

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
using bench::patient;
using bench::peakRssMb;
using bench::procStatus;
using bench::rssMb;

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

// A picture read back from the X server, as a binary PPM.
void writePpm(XImage* im, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << im->width << ' ' << im->height << "\n255\n";
    for (int y = 0; y < im->height; ++y)
        for (int x = 0; x < im->width; ++x) {
            const unsigned long p = XGetPixel(im, x, y);
            const char rgb[3] = {char(p >> 16), char(p >> 8), char(p)};
            f.write(rgb, 3);
        }
}

class Screen {
  public:
    Screen() {
        d_ = XOpenDisplay(nullptr);
        if (!d_) fail("no X display (run under Xvfb: bash bench/run.sh)");
        root_ = DefaultRootWindow(d_);
        sw_ = DisplayWidth(d_, DefaultScreen(d_));
        sh_ = DisplayHeight(d_, DefaultScreen(d_));
        XWarpPointer(d_, None, root_, 0, 0, 0, 0, sw_ / 2, 4);
        XSync(d_, False);
        pidAtom_ = XInternAtom(d_, "_NET_WM_PID", False);
    }
    ~Screen() { XCloseDisplay(d_); }

    std::string size() const { return std::to_string(sw_) + "x" + std::to_string(sh_); }
    // The area watched: a window of this size centred on the screen, as the programs and the
    // references place theirs.
    void frame(int w, int h) {
        w_ = w;
        h_ = h;
        x0_ = (sw_ - w) / 2;
        y0_ = (sh_ - h) / 2;
        // Lines across the window area, read back as the screen's state.
        ys_.clear();
        for (int f = 1; f < 8; ++f) ys_.push_back(y0_ + h * f / 8);
    }
    // A place of the watched window on the screen.
    int left() const { return x0_; }
    int top() const { return y0_; }
    // The size of a shown window.
    std::pair<int, int> sizeOf(Window w) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d_, w, &a)) return {0, 0};
        return {a.width, a.height};
    }
    // Where a shown window's inside lies on the screen.
    std::pair<int, int> placeOf(Window w) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d_, w, root_, 0, 0, &x, &y, &child);
        return {x, y};
    }

    using Pixels = std::vector<uint32_t>;
    int screenWidth() const { return sw_; }
    Pixels grab() {
        Pixels out;
        out.reserve(ys_.size() * size_t(w_));
        for (int y : ys_) {
            XImage* im = XGetImage(d_, root_, x0_, y, unsigned(w_), 1, AllPlanes, ZPixmap);
            if (!im) fail("XGetImage failed");
            for (int x = 0; x < w_; ++x) out.push_back(XGetPixel(im, x, 0) & 0xFFFFFF);
            XDestroyImage(im);
        }
        return out;
    }
    static double match(const Pixels& a, const Pixels& b) {
        size_t same = 0, compared = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            ++compared;
            same += a[i] == b[i];
        }
        return compared == 0 ? 0 : double(same) / double(compared);
    }
    // The whole window area as a binary PPM.
    void save(const std::string& path) {
        XImage* im = XGetImage(d_, root_, x0_, y0_, unsigned(w_), unsigned(h_), AllPlanes, ZPixmap);
        if (!im) fail("XGetImage failed");
        writePpm(im, path);
        XDestroyImage(im);
    }
    // The window that has the keyboard.
    Window focused() {
        Window w = 0;
        int revert = 0;
        XGetInputFocus(d_, &w, &revert);
        return w;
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

    // The shown top-level window of a process: a child of the root, or, under a window
    // manager, of the frame it was put in.
    Window windowOf(pid_t pid, Window in = 0, int depth = 0) {
        Window r = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!XQueryTree(d_, in ? in : root_, &r, &parent, &kids, &n)) return 0;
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
            } else if (depth == 0) {
                found = windowOf(pid, kids[i], 1);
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
    int sw_ = 0, sh_ = 0;
    int w_ = 0, h_ = 0, x0_ = 0, y0_ = 0;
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

// ---- a clip's frames ----------------------------------------------------------------------

// Captures an area of the screen over and over on a thread of its own (its own connection to
// the X server), keeping each capture's time (when its pixels had come back), a checksum of
// its pixels and how many colours it has (counted up to kMany): the player's empty area is
// one colour, a clip's frame is not.
class VideoWatch {
  public:
    struct Capture {
        double t = 0;
        uint64_t sum = 0;
        int colours = 0;
    };
    static constexpr int kMany = 64;

    // The area's place on the screen; with `keepDir`, each picture seen for the first time
    // is saved there as a PPM (for BENCH_DEBUG).
    VideoWatch(int x, int y, int w, int h, std::string keepDir = {})
        : x_(x), y_(y), w_(w), h_(h), keepDir_(std::move(keepDir)) {
        d_ = XOpenDisplay(nullptr);
        if (!d_) fail("no X display for the video watch");
        thread_ = std::thread([this] { loop(); });
    }
    ~VideoWatch() {
        quit_ = true;
        thread_.join();
        XCloseDisplay(d_);
    }
    std::vector<Capture> captures() {
        std::lock_guard lock(m_);
        return caps_;
    }

    // Seconds from `request` to the clip's first frame: the first capture after the request
    // that is none of the pictures the area showed up to the request (its background: the
    // spelling screen's picture, the frame around it), not a flat box (the player's empty
    // area), and after which the area goes on changing, as a clip does (two more new
    // pictures within the next second). Its time is -1 when there is none.
    static Capture firstFrame(const std::vector<Capture>& caps, double request) {
        std::set<uint64_t> background;
        for (const auto& c : caps)
            if (c.t <= request) background.insert(c.sum);
        auto frame = [&](const Capture& c) {
            return c.t > request && !background.count(c.sum) && c.colours > 16;
        };
        for (size_t i = 0; i < caps.size(); ++i) {
            if (!frame(caps[i])) continue;
            std::set<uint64_t> later{caps[i].sum};
            for (size_t j = i + 1; j < caps.size() && caps[j].t - caps[i].t < 1.0; ++j)
                if (frame(caps[j])) later.insert(caps[j].sum);
            if (later.size() >= 3) return {caps[i].t - request, caps[i].sum, caps[i].colours};
        }
        return {-1, 0, 0};
    }

  private:
    void loop() {
        std::set<uint64_t> seen;
        while (!quit_) {
            XImage* im = XGetImage(d_, DefaultRootWindow(d_), x_, y_, unsigned(w_), unsigned(h_),
                                   AllPlanes, ZPixmap);
            if (!im) return;
            Capture c;
            c.t = nowSeconds();
            uint64_t h = 1469598103934665603ull;
            std::set<uint32_t> colours;
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x) {
                    const uint32_t p = uint32_t(XGetPixel(im, x, y) & 0xFFFFFF);
                    h = (h ^ p) * 1099511628211ull;
                    if (int(colours.size()) < kMany && (x + y) % 7 == 0) colours.insert(p);
                }
            c.sum = h;
            c.colours = int(colours.size());
            if (!keepDir_.empty() && seen.insert(h).second && seen.size() <= 40)
                writePpm(im, keepDir_ + "/capture-" + std::to_string(seen.size()) + ".ppm");
            XDestroyImage(im);
            std::lock_guard lock(m_);
            caps_.push_back(c);
        }
    }
    int x_, y_, w_, h_;
    std::string keepDir_;
    Display* d_ = nullptr;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::mutex m_;
    std::vector<Capture> caps_;
};

// The trace times of the last key typed on a screen and of the voice it started after it
// (a recording whose path ends in `voice`); -1 for either that is not there yet.
std::pair<double, double> keyAndVoice(const std::string& traceFile, const std::string& screen,
                                      const std::string& voice) {
    double key = -1, started = -1;
    std::ifstream f(traceFile);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string t, ev, a, b, c;
        std::getline(in, t, '\t');
        std::getline(in, ev, '\t');
        std::getline(in, a, '\t');
        std::getline(in, b, '\t');
        std::getline(in, c, '\t');
        if (ev == "key" && a == screen) {
            key = std::atof(t.c_str());
            started = -1;
        } else if (ev == "sound" && key >= 0 && c == "started" && b.size() >= voice.size() &&
                   b.compare(b.size() - voice.size(), voice.size(), voice) == 0) {
            started = std::atof(t.c_str());
        }
    }
    return {key, started};
}

// ---- sound through a FIFO ---------------------------------------------------------------------

// Reads what SDL's disk audio driver writes (16-bit mono, 44100 Hz, 512-sample periods)
// and tells when the sound started after arm(). The first loud sample's place in the
// stream, less the recording's own lead silence, is the place where the recording began.
// The driver writes each period of 1024 bytes through a stdio buffer of 4096, and the C
// library writes a full buffer out only when the next write comes: the FIFO receives four
// periods at once when the first period after them is made. A period's own time is the
// time its block arrived less the periods made from it to that next one (the driver's
// period is measured from blocks that came one after the other). So neither the buffering
// nor the length of the lead silence enters the figure.
class SoundTap {
  public:
    static constexpr long long kPeriodBytes = 1024, kBlockBytes = 4096;
    static constexpr long long kResampleSlack = 64;  // bytes: 32 samples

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
        // A sound begins with a period: both programs hand the device whole periods from a
        // recording's first sample. The lead silence, found at the recording's own rate, can
        // end a few samples earlier than it does after resampling, so a start that close
        // to the next period is that period's.
        const long long start = std::max(
            armPos_, loudPos_ - 2 * (long long)std::llround(leadSeconds * 44100) + kResampleSlack);
        const double period = bench::median(blockGaps_) / double(kBlockBytes / kPeriodBytes);
        const long long toNext = kBlockBytes / kPeriodBytes - (start % kBlockBytes) / kPeriodBytes;
        for (const auto& [end, t] : reads_)
            if (end > start) return t - double(toNext) * period;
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

// A program's tour: its steps, and what the calibration run learnt of each.
struct Tour {
    std::string name;     // for the tables
    std::string program;  // its executable
    std::string start;    // the screen it starts on
    std::vector<bench::TourStep> steps;
};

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

    // Starts a program and waits for its first screen to stand still on the screen; the
    // area watched is its window's.
    pid_t startProgram(Screen::Pixels* menu, const std::map<std::string, std::string>& env,
                       const std::string& program = {}, const std::string& start = "frmMain") {
        fs::remove(trace_);
        // The word files are the main program's: the reader's starts leave them be.
        const bool mainProgram = program.empty() || program == p_.program;
        if (words_ && mainProgram) words_->restore();
        const pid_t pid = launch({program.empty() ? p_.program : program}, env);
        const double end = nowSeconds() + patient(30);
        for (;;) {
            const auto shown = shownScreens(trace_);
            if (!shown.empty() && shown.back() == start) break;
            if (exited(pid) || nowSeconds() > end) fail(program + " did not show " + start);
            pause(0.01);
        }
        const auto [w, h] = screen_.sizeOf(waitWindow(pid));
        screen_.frame(w, h);
        Screen::Pixels shot;
        if (!screen_.settle(shot, 0.5, patient(10))) fail(start + " did not stand still");
        if (!words_ && mainProgram) words_.emplace(p_.drive + "/twdemo/wd");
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

    // The step's key or click; the time it was sent.
    double send(const bench::TourStep& s) {
        if (s.key) return keys_.press(s.key);
        if (s.at.x >= 0) return keys_.click(screen_.left() + s.at.x, screen_.top() + s.at.y);
        return nowSeconds();
    }

    void calibrate(const Tour& tour) {
        const pid_t pid = startProgram(&first_, programEnv(), tour.program, tour.start);
        steps_.clear();
        screen_.save(p_.work + "/step0.ppm");
        images_ = {p_.work + "/step0.ppm"};
        for (size_t i = 0; i < tour.steps.size(); ++i) {
            const auto& s = tour.steps[i];
            const size_t before = shownScreens(trace_).size();
            send(s);
            if (s.shows) waitShown(before, s.screen);
            Calibrated c;
            c.still = screen_.settle(c.picture, 0.6, s.video ? 12 : 6);
            if (s.wait > 0) {
                pause(s.wait);
                c.still = c.still && screen_.settle(c.picture, 0.6, 6);
            }
            const auto shown = shownScreens(trace_);
            if (exited(pid)) fail("the program ended at tour step " + std::to_string(i + 1));
            if ((s.shows && shown.size() <= before) || shown.empty() || shown.back() != s.screen)
                fail(tour.name + " step " + std::to_string(i + 1) + " (" +
                     (s.key ? s.key : "click") + "): expected " + s.screen +
                     ", the program shows " + (shown.empty() ? "-" : shown.back()));
            // A switch that changes nothing on the screen cannot be timed by its pixels.
            const Screen::Pixels& prev = steps_.empty() ? first_ : steps_.back().picture;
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
        double beforeVideoPeak = 0;          // the peak over the tour up to the first video
        double settled = 0;                  // resident memory, settled back on the main menu
        double refPeak = 0, refSettled = 0;  // the video reference's, beside it
    };

    // One tour of the program from a fresh start. With settle > 0 the program is left on
    // the main menu for that long at the end and its resident memory read; the video
    // reference plays its clips and closes its player meanwhile and is read the same.
    Pass programPass(const Tour& tour, double settle = 0) {
        Pass r;
        const pid_t pid = startProgram(nullptr, programEnv(), tour.program, tour.start);
        pause(1.0);
        r.menuPeak = peakRssMb(pid);
        for (size_t i = 0; i < tour.steps.size(); ++i) {
            const auto& s = tour.steps[i];
            const bool timed = steps_[i].timed(s);
            const size_t before = shownScreens(trace_).size();
            if (s.video && r.beforeVideoPeak == 0) r.beforeVideoPeak = peakRssMb(pid);
            const double t0 = send(s);
            double t = -1;
            if (!timed && s.shows) waitShown(before, s.screen);
            if (timed) {
                t = screen_.until(steps_[i].picture, t0, 5);
                if (t < 0) fail(std::string("no switch to ") + s.screen + " within 5 s");
            }
            // A screen that moved on at the calibration run is given a second, not a wait
            // for stillness that cannot come.
            Screen::Pixels shot;
            screen_.settle(shot, 0.3, timed ? 3 : !steps_[i].still ? 1 : s.video ? 12 : 6);
            if (s.wait > 0) pause(s.wait);
            r.switches.push_back(t);
            if (exited(pid)) fail("the program ended during the tour");
        }
        r.tourPeak = peakRssMb(pid);
        if (settle > 0) {
            const std::string done = p_.work + "/ref-video-closed";
            fs::remove(done);
            const pid_t ref = launch({p_.refVideo, done, p_.drive + "/twdemo/av/CAT.avi",
                                      p_.drive + "/twdemo/wd/sample.avi"});
            const double end = nowSeconds() + settle;
            const double closedBy = nowSeconds() + patient(60);
            while (!fs::exists(done)) {
                if (exited(ref) || nowSeconds() > closedBy)
                    fail("the video reference did not close its player");
                pause(0.05);
            }
            const double refEnd = nowSeconds() + settle;
            r.refPeak = peakRssMb(ref);
            pause(std::max(0.0, end - nowSeconds()));
            r.settled = rssMb(pid);
            pause(std::max(0.0, refEnd - nowSeconds()));
            r.refSettled = rssMb(ref);
            killAndReap(ref);
        }
        killAndReap(pid);
        return r;
    }

    Pass referencePass(const Tour& tour) {
        Pass r;
        // The reference's pictures, each grabbed after its step; a screen that puts up its
        // page at its first tick has its picture come after the same timer interval.
        std::vector<std::string> args{p_.refSwitch, images_.front()};
        for (size_t i = 0; i < tour.steps.size(); ++i) {
            if (tour.steps[i].pageAtFirstTick)
                args.insert(
                    args.end(),
                    {"--after", std::to_string(bench::readerFirstTickMs(screen_.screenWidth()))});
            args.push_back(images_[i + 1]);
        }
        const pid_t pid = launch(args, {});
        if (screen_.until(first_, nowSeconds(), patient(30)) < 0)
            fail("the switch reference did not start");
        Screen::Pixels shot;
        screen_.settle(shot, 0.3, 5);
        // Its first window asks for the focus itself; on a loaded machine the first key could
        // come before the X server has given it.
        screen_.focus(waitWindow(pid));
        pause(0.5);
        for (size_t i = 0; i < tour.steps.size(); ++i) {
            const auto& s = tour.steps[i];
            const bool timed = steps_[i].timed(s);
            // The reference shows its next picture on any key: a click or a screen that
            // comes by itself is a key here.
            const double t0 = keys_.press(s.key ? s.key : "space");
            double t = screen_.until(steps_[i].picture, t0, 10);
            if (t < 0) fail("the switch reference did not show step " + std::to_string(i + 1));
            screen_.settle(shot, 0.1, 2);
            r.switches.push_back(timed ? t : -1);
        }
        r.tourPeak = peakRssMb(pid);
        killAndReap(pid);
        return r;
    }

    // ---- the first clip of a run ----
    struct ClipStarts {
        double first = -1, second = -1;  // the clip asked for -> its first frame, seconds
        std::set<uint64_t> frames;       // the checksums of the first frames seen
    };

    // One start of the main program with `cache` as its home's cache folder (XDG_CACHE_HOME,
    // where GStreamer keeps its registry: an empty folder is a fresh home), the spelling
    // screen's first word (CAT in the demo's list 1) spelled to its video twice, the screen
    // opened afresh from the main menu each time.
    ClipStarts clipStarts(const std::string& cache) {
        auto env = programEnv();
        env["XDG_CACHE_HOME"] = cache;
        const pid_t pid = startProgram(nullptr, env);
        screen_.focus(waitWindow(pid));
        ClipStarts r;
        r.first = spellToVideo(pid, "first", r.frames);
        r.second = spellToVideo(pid, "second", r.frames);
        killAndReap(pid);
        return r;
    }

    // From the main menu: the spelling screen's first word spelled, the clip watched from
    // the moment it is asked for to its first frame, played out, and back to the main menu.
    // The clip is asked for at the praise's third tick: the praise timer starts with the
    // last letter's voice and ticks every second, so the request is 3 s after the voice
    // started (the trace's times, set against the bench's by the last letter's key).
    double spellToVideo(pid_t pid, const std::string& which, std::set<uint64_t>& frames) {
        toScreen("s", "frmSpellDatBase");
        expectScreen("1", "frmSpell");
        Screen::Pixels shot;
        screen_.settle(shot, 0.5, patient(10));
        pause(1.0);  // the word is said as the screen opens
        for (const char* letter : {"c", "a"}) {
            keys_.press(letter);
            pause(0.9);  // the letter's voice plays out
        }
        std::string keep;
        if (getenv("BENCH_DEBUG")) {
            keep = "bs-bench-clip-" + which + "-" + std::to_string(pid);
            fs::create_directories(keep);
        }
        VideoWatch watch(screen_.left() + kVideoX, screen_.top() + kVideoY, kVideoW, kVideoH, keep);
        pause(0.3);
        const double t0 = keys_.press("t");
        double request = -1;
        const double askedBy = t0 + kClipAskedAfter + patient(5);
        while (request < 0) {
            const auto [key, voice] = keyAndVoice(trace_, "frmSpell", "/T.wav");
            if (key >= 0 && voice >= 0) request = t0 + (voice - key) + kClipAskedAfter;
            if (exited(pid)) fail("the program ended while the word was spelled");
            if (request < 0 && nowSeconds() > askedBy)
                fail("the last letter's voice did not start");
            pause(0.05);
        }
        VideoWatch::Capture first{-1, 0, 0};
        const double end = std::max(request, nowSeconds()) + patient(20);
        while (first.t < 0 && nowSeconds() < end) {
            pause(0.1);
            first = VideoWatch::firstFrame(watch.captures(), request);
        }
        if (first.t < 0) fail("the " + which + " clip showed no frame");
        const double frame = first.t;
        frames.insert(first.sum);
        // Played out: the clip ends and the next word stands still.
        screen_.settle(shot, 1.0, patient(15));
        if (!keep.empty()) {
            for (const auto& c : watch.captures())
                std::fprintf(stderr, "%s clip: %+8.1f ms  %016llx  %d colours\n", which.c_str(),
                             (c.t - request) * 1000, (unsigned long long)c.sum, c.colours);
            std::fprintf(stderr, "%s clip: first frame %.1f ms after the request; pictures in %s\n",
                         which.c_str(), frame * 1000, keep.c_str());
        }
        if (exited(pid)) fail("the program ended during the clip");
        expectScreen("Escape", "frmMain");
        screen_.settle(shot, 0.5, patient(10));
        return frame;
    }

    // Gives a window the keys and waits until it has kept them for 50 ms: a window shown a
    // moment ago may still take the keys for itself, later on a loaded machine.
    void giveFocus(Window w) {
        const double end = nowSeconds() + patient(2);
        double heldSince = nowSeconds();
        screen_.focus(w);
        while (nowSeconds() < end) {
            pause(0.01);
            if (screen_.focused() != w) {
                screen_.focus(w);
                heldSince = nowSeconds();
            } else if (nowSeconds() - heldSince >= 0.05) {
                return;
            }
        }
        fail("a window did not keep the keyboard");
    }

    // Sends a key and waits for the screen it must show; fails when another comes.
    void expectScreen(const char* key, const std::string& screen) {
        const size_t before = shownScreens(trace_).size();
        keys_.press(key);
        waitShown(before, screen);
        const auto shown = shownScreens(trace_);
        if (shown.size() <= before || shown.back() != screen)
            fail(std::string("the key ") + key + " did not show " + screen +
                 " (the program shows " + (shown.empty() ? "-" : shown.back()) + ")");
    }
    // The same, and the new screen standing still on the X server, its window there to be
    // given the keys that follow.
    void toScreen(const char* key, const std::string& screen) {
        expectScreen(key, screen);
        Screen::Pixels shot;
        screen_.settle(shot, 0.3, patient(5));
    }

    // ---- idle ----
    struct Idle {
        Use menu, waiting, bare;
        std::vector<std::string> notes;
    };

    // Waits until a process stops using the CPU before its idle use is read (a program
    // paints screens ahead on threads for a while after its first one shows); notes how long
    // that took, or that it never did.
    void quiet(pid_t pid, const std::string& what, Idle& r) {
        const double waited = bench::waitUntilIdle(pid, patient(60));
        char note[160];
        if (waited < 0)
            std::snprintf(note, sizeof note, "%s: still busy after %.0f s, read anyway",
                          what.c_str(), patient(60));
        else
            std::snprintf(note, sizeof note, "%s: idle %.1f s after the wait began", what.c_str(),
                          waited);
        r.notes.push_back(note);
    }

    Idle idle() {
        Idle r;
        const pid_t bare = launch({p_.bare}, {});
        waitWindow(bare);
        quiet(bare, "the empty window", r);
        r.bare = idleUse(bare, 3.0);
        killAndReap(bare);
        pause(0.3);
        const pid_t pid = startProgram(nullptr, programEnv());
        quiet(pid, "main menu", r);
        r.menu = idleUse(pid, 3.0);
        // The letter board, after a letter's voice has played out.
        toScreen("a", "frmABC");
        toScreen("a", "frmABCabcu");
        keys_.press("a");
        pause(1.0);
        quiet(pid, "letter board", r);
        r.waiting = idleUse(pid, 3.0);
        killAndReap(pid);
        return r;
    }

    // ---- key to sound ----
    struct Sound {
        std::vector<double> progShort, refShort, progLong, refLong, progFirst;
        std::vector<double> progRunFirst, refRunFirst;  // each start's first sound
        std::vector<std::string> problems;              // starts that went wrong, and why
    };

    Sound keyToSound(int launches, int cycles) {
        Sound r;
        const std::string wv = p_.drive + "/twdemo/wv/";
        // The letter E is the 27.5 s song here, so a key plays a long recording for the
        // first time exactly as it plays a short one.
        const std::string song = p_.drive + "/twdemo/ts/abc.wav";
        if (!fs::exists(song)) fail("the drive has no ts/abc.wav");
        fs::copy_file(wv + "E.wav", p_.work + "/E.wav", fs::copy_options::overwrite_existing);
        fs::copy_file(song, wv + "E.wav", fs::copy_options::overwrite_existing);
        std::map<char, double> lead;
        for (char c = 'A'; c <= 'E'; ++c)
            lead[c] = bench::leadSilence(wv + c + ".wav", SoundTap::kLoud);
        for (int l = 0; l < launches; ++l) {
            // A start that goes wrong is told in the table; the other starts still count.
            try {
                SoundTap progTap(p_.work + "/prog.fifo"), refTap(p_.work + "/ref.fifo");
                const pid_t ref = launch({p_.refSound, wv}, {{"SDL_AUDIODRIVER", "disk"},
                                                             {"SDL_DISKAUDIOFILE", refTap.path()}});
                const pid_t pid = startProgram(nullptr, programEnv("disk", progTap.path()));
                pause(0.5);
                const Window refWin = waitWindow(ref), progWin = waitWindow(pid);
                giveFocus(progWin);
                toScreen("a", "frmABC");
                auto once = [&](pid_t who, Window win, SoundTap& tap, char letter) {
                    // The window the key is for; silence on its output first.
                    giveFocus(who == pid ? waitWindow(pid) : win);
                    const double end = nowSeconds() + 30;
                    while (tap.quietFor() < 0.1 && nowSeconds() < end) pause(0.01);
                    tap.arm();
                    const char name[2] = {char(letter - 'A' + 'a'), 0};
                    const double t0 = keys_.press(name);
                    // A loaded machine can hold a sound back for a second or more.
                    while (tap.started(lead[letter]) == 0 && nowSeconds() - t0 < patient(5))
                        pause(0.0005);
                    const double t = tap.started(lead[letter]);
                    if (t == 0)
                        fail(std::string("no sound for the key ") + letter +
                             (who == pid ? " from the program" : " from the reference"));
                    return t - t0;
                };
                for (int c = 0; c < cycles; ++c) {
                    giveFocus(waitWindow(pid));
                    toScreen("a", "frmABCabcu");  // a fresh letter board
                    for (char letter = 'A'; letter <= 'E'; ++letter) {
                        const bool song = letter == 'E';
                        const double rt = once(ref, refWin, refTap, letter);
                        (song ? r.refLong : r.refShort).push_back(rt);
                        const double pt = once(pid, progWin, progTap, letter);
                        (song ? r.progLong : r.progShort).push_back(pt);
                        if (c == 0 && !song) r.progFirst.push_back(pt);
                        if (c == 0 && letter == 'A') {
                            r.refRunFirst.push_back(rt);
                            r.progRunFirst.push_back(pt);
                        }
                        pause(song ? 0.3 : 0.8);
                    }
                    // Esc cuts the song: back to the ABC 123 menu.
                    giveFocus(refWin);
                    keys_.press("Escape");
                    giveFocus(waitWindow(pid));
                    toScreen("Escape", "frmABC");
                }
                killAndReap(pid);
                killAndReap(ref);
            } catch (const std::exception& e) {
                r.problems.push_back("start " + std::to_string(l + 1) + ": " + e.what() +
                                     " (the trace ends: " + traceTail(4) + ")");
                bench::killAll();
            }
        }
        fs::copy_file(p_.work + "/E.wav", wv + "E.wav", fs::copy_options::overwrite_existing);
        return r;
    }

    // Waits (up to 10 s, on an idle machine) until the trace shows the screen after the first
    // `before` shows.
    void waitShown(size_t before, const std::string& screen) {
        const double end = nowSeconds() + patient(10);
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
        const pid_t pid = startProgram(nullptr, programEnv(), p_.reader, "frmRead");
        screen_.focus(waitWindow(pid));
        keys_.press("w");
        pause(0.3);
        keys_.press("a");
        const double end = nowSeconds() + schedule.back().t + patient(30);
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
        const double end = nowSeconds() + patient(10);
        while (nowSeconds() < end) {
            if (const Window w = screen_.windowOf(pid)) return w;
            pause(0.02);
        }
        fail("no window of process " + std::to_string(pid));
    }

    void setTrace(std::string t) { trace_ = std::move(t); }
    // The trace's last events, for a message.
    std::string traceTail(size_t n) const {
        std::deque<std::string> last;
        std::ifstream f(trace_);
        std::string line;
        while (std::getline(f, line)) {
            std::replace(line.begin(), line.end(), '\t', ' ');
            last.push_back(line);
            if (last.size() > n) last.pop_front();
        }
        std::string out;
        for (const auto& l : last) out += (out.empty() ? "" : " | ") + l;
        return out;
    }

    const std::vector<Calibrated>& steps() const { return steps_; }
    std::string screenSize() const { return screen_.size(); }
    int screenWidth() const { return screen_.screenWidth(); }

  private:
    Paths p_;
    std::optional<bench::WordFiles> words_;
    std::string trace_;
    Screen screen_;
    bench::XKeys keys_;
    Screen::Pixels first_;
    std::vector<Calibrated> steps_;
    std::vector<std::string> images_;
};

// ---- the tables ---------------------------------------------------------------------------

double ms(double s) {
    return s * 1000;
}

std::vector<double> inMs(std::vector<double> v) {
    for (double& x : v) x = ms(x);
    return v;
}

std::vector<double> column(const std::vector<Bench::Pass>& passes, size_t step) {
    std::vector<double> v;
    for (const auto& p : passes)
        if (step < p.switches.size() && p.switches[step] >= 0) v.push_back(p.switches[step]);
    return v;
}

template <class F>
std::vector<double> each(const std::vector<Bench::Pass>& passes, F figure) {
    std::vector<double> v;
    for (const auto& p : passes)
        if (const double x = figure(p); x > 0) v.push_back(x);
    return v;
}

// The tours of a program and of its reference, interleaved, from the calibration run on.
struct Tours {
    std::vector<Bench::Pass> prog, ref;
};

Tours takeTours(Bench& b, const Tour& tour, int passes, double settle) {
    b.calibrate(tour);
    Tours t;
    for (int i = 0; i < passes; ++i) {
        t.prog.push_back(b.programPass(tour, settle));
        t.ref.push_back(b.referencePass(tour));
    }
    return t;
}

int switchTable(const Bench& b, const Tour& tour, const Tours& runs, int passes) {
    const std::string title = "screen switch, " + tour.name + " (Xvfb " + b.screenSize() +
                              "): XTest key to the next screen's pixels on the X server";
    bench::Table t(title.c_str());
    const int screenWidth = b.screenWidth();
    // A switch the tour takes more than once is one row: its runs pooled.
    std::vector<std::string> order;
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> rows;
    // The ratio each row may reach: a switch paints a screen kept ready, as the reference
    // paints its picture, and may take half as long again (window handling, controls); a
    // page put up at a timer's tick waits the timer in both and may take a fifth more.
    std::map<std::string, double> limit;
    std::vector<double> allP, allR;
    const auto& steps = tour.steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto cp = inMs(column(runs.prog, i)), cr = inMs(column(runs.ref, i));
        if (cp.empty() || cr.empty()) continue;
        const std::string from = i == 0 ? tour.start : steps[i - 1].screen;
        const std::string name =
            from + " -> " + steps[i].screen + " (" + (steps[i].key ? steps[i].key : "click") + ")";
        if (!rows.count(name)) order.push_back(name);
        limit[name] = steps[i].pageAtFirstTick ? 1.2 : 1.5;
        auto& [p, r] = rows[name];
        p.insert(p.end(), cp.begin(), cp.end());
        r.insert(r.end(), cr.begin(), cr.end());
        allP.insert(allP.end(), cp.begin(), cp.end());
        allR.insert(allR.end(), cr.begin(), cr.end());
    }
    int ok = 0;
    for (const auto& name : order) {
        const auto& [p, r] = rows[name];
        const bool met = bench::median(p) <= limit[name] * bench::median(r);
        ok += met;
        char target[32];
        std::snprintf(target, sizeof target, "<= %.1fx (median)", limit[name]);
        t.row(name, p, r, "ms", target, met);
    }
    const int timed = int(order.size());
    t.row("every timed switch", allP, allR, "ms");
    std::map<std::string, std::string> untimed;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!column(runs.prog, i).empty()) continue;
        const std::string why = *steps[i].why       ? steps[i].why
                                : b.steps()[i].same ? "it looks like the screen before"
                                                    : "the screen changes by itself";
        untimed[why] += std::string(untimed[why].empty() ? "" : ", ") + steps[i].screen;
    }
    t.note(std::to_string(passes) + " tours of each, interleaved, each from a fresh start " +
           "(first visits included); " + std::to_string(ok) + " of " + std::to_string(timed) +
           " switches met");
    for (const auto& [why, screens] : untimed) t.note("not timed, " + why + ": " + screens);
    std::string atTick;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].pageAtFirstTick && !column(runs.prog, i).empty())
            atTick += std::string(atTick.empty() ? "" : ", ") + steps[i].screen;
    if (!atTick.empty())
        t.note("timed to its page and first word, which its first tick puts up " +
               std::to_string(bench::readerFirstTickMs(screenWidth)) +
               " ms after it shows; the reference's picture comes at a timer of that "
               "interval started at its key: " +
               atTick);
    return t.missed();
}

int memoryTable(const Tours& runs) {
    bench::Table t("memory: resident memory over the whole tour (VmHWM, VmRSS)");
    const auto menu = each(runs.prog, [](const auto& p) { return p.menuPeak; });
    const auto before = each(runs.prog, [](const auto& p) { return p.beforeVideoPeak; });
    const auto peak = each(runs.prog, [](const auto& p) { return p.tourPeak; });
    const auto settled = each(runs.prog, [](const auto& p) { return p.settled; });
    const auto refPeak = each(runs.prog, [](const auto& p) { return p.refPeak; });
    const auto refSettled = each(runs.prog, [](const auto& p) { return p.refSettled; });
    const double m = bench::median(menu);
    t.row("peak at the main menu", menu, {}, "MB");
    t.row("peak over the tour before any video", before, menu, "MB", "<= 1.5x the menu's",
          bench::median(before) <= 1.5 * m);
    t.row("peak, the spelling and wizard videos played", peak, refPeak, "MB",
          "<= 1.3x bare + clips", bench::median(peak) <= 1.3 * bench::median(refPeak));
    t.row("resident, settled back on the main menu", settled, refSettled, "MB",
          "<= 1.3x bare, closed", bench::median(settled) <= 1.3 * bench::median(refSettled));
    t.note(
        "reference: a bare Qt window of the menu's size playing the spelling clip and the "
        "wizard's sample video with the same media stack, then closing its player; read "
        "after the same wait as the program, beside it");
    return t.missed();
}

int clipTable(Bench& b, int passes, const std::string& work) {
    std::vector<double> firstWarm, secondWarm, firstFresh, secondFresh;
    std::set<uint64_t> frames;
    for (int i = 0; i < passes; ++i) {
        // A fresh home's cache folder, then the same folder again: GStreamer's registry is
        // built by the first of the two starts.
        const std::string cache = work + "/cache-" + std::to_string(i);
        fs::create_directories(cache);
        const Bench::ClipStarts fresh = b.clipStarts(cache);
        const Bench::ClipStarts warm = b.clipStarts(cache);
        firstFresh.push_back(ms(fresh.first));
        secondFresh.push_back(ms(fresh.second));
        firstWarm.push_back(ms(warm.first));
        secondWarm.push_back(ms(warm.second));
        frames.insert(fresh.frames.begin(), fresh.frames.end());
        frames.insert(warm.frames.begin(), warm.frames.end());
    }
    bench::Table t(
        "first clip of a run: the spelling screen's clip asked for (the praise's third tick) to "
        "its first frame on the screen");
    const auto met = [](const auto& first, const auto& second) {
        return bench::median(first) <= 1.2 * bench::median(second);
    };
    t.row("warm home: first clip, vs the second", firstWarm, secondWarm, "ms", "<= 1.2x the second",
          met(firstWarm, secondWarm));
    t.row("fresh home: first clip, vs the second", firstFresh, secondFresh, "ms",
          "<= 1.2x the second", met(firstFresh, secondFresh));
    t.note(std::to_string(passes) +
           " starts of each, a fresh home's then a warm one's; reference: the same clip played a "
           "second time in the same run");
    t.note(
        "a fresh home has an empty cache folder (XDG_CACHE_HOME): GStreamer rebuilds its "
        "registry; the first frame: the video area's first capture that is none of the pictures "
        "it showed before the request, nor a flat box, and after which it goes on changing; " +
        std::string(frames.size() == 1 ? "the same picture in every play"
                                       : "MISMATCH: not the same picture in every play"));
    return t.missed();
}

int idleTable(Bench& b) {
    const Bench::Idle u = b.idle();
    bench::Table t("idle: all threads, 3 s with nothing playing, once the CPU time stood still");
    t.row("main menu: wake-ups", double(u.menu.wakeups), double(u.bare.wakeups), "", "0",
          u.menu.wakeups == 0);
    t.row("main menu: CPU", u.menu.cpuMs, u.bare.cpuMs, "ms", "< 1 ms", u.menu.cpuMs < 1);
    t.row("letter board after a sound: wake-ups", double(u.waiting.wakeups), double(u.bare.wakeups),
          "", "0", u.waiting.wakeups == 0);
    t.row("letter board after a sound: CPU", u.waiting.cpuMs, u.bare.cpuMs, "ms", "< 1 ms",
          u.waiting.cpuMs < 1);
    if (u.menu.wakeups) t.note("busiest thread on the menu: " + u.menu.busiest);
    if (u.waiting.wakeups) t.note("busiest thread on the board: " + u.waiting.busiest);
    for (const auto& n : u.notes) t.note(n);
    t.note("reference: an empty Qt window");
    return t.missed();
}

int soundTable(Bench& b, int passes) {
    // Many starts, for the first sound of each.
    const Bench::Sound s = b.keyToSound(std::max(5, passes), 2);
    bench::Table t("key -> sound: XTest key to the first loud samples SDL's disk driver writes");
    const auto ps = inMs(s.progShort), rs = inMs(s.refShort);
    const auto pl = inMs(s.progLong), rl = inMs(s.refLong);
    const double mps = bench::median(ps);
    t.row("short recording", ps, rs, "ms", "<= 1.2x raw SDL", mps <= 1.2 * bench::median(rs));
    t.row("short recording, first play", inMs(s.progFirst), rs, "ms");
    const auto pf = inMs(s.progRunFirst), rf = inMs(s.refRunFirst);
    t.row("first sound of a run", pf, rf, "ms", "<= 1.2x raw SDL's first",
          bench::median(pf) <= 1.2 * bench::median(rf));
    t.row("27.5 s song, vs the program's short ones", pl, ps, "ms", "<= 1.2x short + 1 ms",
          bench::median(pl) <= 1.2 * mps + 1);
    t.row("27.5 s song, vs raw SDL", pl, rl, "ms");
    t.note(std::to_string(s.progShort.size() + s.progLong.size()) +
           " keys each, interleaved key by key; the recording's lead silence subtracted; the "
           "first sound of a run: the first key of each of " +
           std::to_string(s.progRunFirst.size()) + " starts, against the raw program's first");
    t.note(
        "reference: raw SDL_LoadWAV on an SDL window's key, converted a period at a time by "
        "the device's callback, which sleeps while nothing plays");
    for (const auto& p : s.problems) t.note("FAILED " + p);
    return t.missed() + int(s.problems.size());
}

int cueTable(Bench& b) {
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
    t.note(std::to_string(c.deviation.size()) + " cues on " + std::to_string(c.pageMedian.size()) +
           " pages; the schedule: the same reader on the simulated platform in exact "
           "virtual time; times from the reader's trace, from its first cue");
    int missed = t.missed();
    if (!c.problem.empty()) {
        t.note("MISMATCH: " + c.problem);
        ++missed;
    }
    return missed;
}

// The sections a run takes (BENCH_SECTIONS, all when unset).
bool wanted(const char* section) {
    const char* only = getenv("BENCH_SECTIONS");
    return !only || !*only || std::strstr(only, section);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 9) {
        std::fprintf(stderr,
                     "usage: %s <brsprout> <talemill> <bs_ref_switch> <bs_ref_sound> "
                     "<bs_bare_window> <bs_cue_schedule> <bs_ref_video> <drive> [passes]\n",
                     argv[0]);
        return 2;
    }
    const int passes = argc > 9 ? std::max(2, std::atoi(argv[9])) : 5;
    // Resident memory stands still within a few seconds of the video screen being left (read
    // every 5 s for 30 s, it moved by less than 0.2 MB), so 20 s is settled.
    const double settle = getenv("BENCH_SETTLE") ? std::atof(getenv("BENCH_SETTLE")) : 20;
    char tmpl[] = "/tmp/bs-outside-XXXXXX";
    const std::string work = mkdtemp(tmpl);
    Paths paths{argv[1], argv[2], argv[3],         argv[4], argv[5],
                argv[6], argv[7], work + "/drive", work};
    int missed = 0;
    bool failed = false;
    try {
        fs::copy(argv[8], paths.drive, fs::copy_options::recursive);
        Bench b(paths);
        b.setTrace(work + "/trace.txt");
        const std::string program = fs::path(paths.program).filename();
        // A section that fails is told and counted; the sections after it still run.
        auto section = [&](const char* name, const std::function<int()>& run) {
            if (!wanted(name)) return;
            try {
                missed += run();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "outside bench, %s: %s\n", name, e.what());
                bench::killAll();
                failed = true;
            }
        };
        section("whole", [&] {
            const Tour tour{program + ", every screen", paths.program, "frmMain",
                            bench::wholeTour()};
            const Tours runs = takeTours(b, tour, passes, settle);
            return switchTable(b, tour, runs, passes) + memoryTable(runs);
        });
        section("switch", [&] {
            const Tour tour{program, paths.program, "frmMain", bench::switchTour()};
            return switchTable(b, tour, takeTours(b, tour, passes, 0), passes);
        });
        section("reader", [&] {
            const Tour tour{fs::path(paths.reader).filename().string(), paths.reader, "frmRead",
                            bench::readerTour()};
            return switchTable(b, tour, takeTours(b, tour, passes, 0), passes);
        });
        section("clip", [&] { return clipTable(b, passes, work); });
        section("idle", [&] { return idleTable(b); });
        section("sound", [&] { return soundTable(b, passes); });
        section("cues", [&] { return cueTable(b); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "outside bench: %s\n", e.what());
        bench::cleanUp(work);
        return 2;
    }
    bench::cleanUp(work);
    return failed ? 2 : missed ? 1 : 0;
}
