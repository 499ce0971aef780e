#include "platform/SimPlatform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Wav.h"

namespace bs {

namespace {
// Virtual times are whole nanoseconds: a timer's grid, the end of a wait and the end of a
// sound that reach the same instant by different sums are the same instant, as on a clock.
double onNanos(double t) {
    return std::round(t * 1e9) / 1e9;
}
}  // namespace

class SimTimer final : public WindowTimer {
  public:
    SimTimer(SimPlatform& sim, QObject* owner, std::function<void()> onTick)
        : sim_(sim), owner_(owner), onTick_(std::move(onTick)) {
        sim_.timers_.insert(this);
    }
    ~SimTimer() override {
        sim_.timers_.erase(this);
        sim_.gate().forget(this);
    }
    void setInterval(int ms) override {
        interval_ = ms;
        if (enabled_) restart();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool on) override {
        if (on == enabled_) return;
        enabled_ = on;
        if (on)
            restart();
        else
            sim_.gate().forget(this);
    }
    bool enabled() const override { return enabled_; }

    bool armed() const { return enabled_ && interval_ > 0; }
    // Timers due at the same instant fire in the order they were started: one started inside
    // another's tick was started after that tick fell due, as on the real platform, where
    // time passes while a tick runs.
    unsigned long order() const { return order_; }
    double nextDue() const { return nextDue_; }
    void elapse() {
        // Elapses on its own grid; ticks that fall due while the program is busy collapse.
        const double step = interval_ / 1000.0;
        while (nextDue_ <= sim_.now_) nextDue_ = onNanos(nextDue_ + step);
        sim_.gate().tick(this, [this, owner = QPointer<QObject>(owner_)] {
            if (!owner || !enabled_) return;
            auto fn = onTick_;  // the tick may unload the screen that owns this timer
            fn();
        });
    }

  private:
    void restart() {
        nextDue_ = onNanos(sim_.now_ + interval_ / 1000.0);
        order_ = sim_.nextTimerOrder_++;
    }
    SimPlatform& sim_;
    QObject* owner_;
    std::function<void()> onTick_;
    int interval_ = 0;
    bool enabled_ = false;
    double nextDue_ = 0;
    unsigned long order_ = 0;
};

bool SimAudio::start(const QString& hostPath) {
    const auto rec = hostPath.isEmpty() ? std::nullopt : openRecording(hostPath);
    started.push_back(hostPath);
    endsAt_ = onNanos(sim_.now() + (rec ? rec->seconds : kChimeSeconds));
    return rec.has_value();
}

void SimAudio::stop() {
    endsAt_ = sim_.now();
}

double SimAudio::remaining() const {
    return std::max(0.0, endsAt_ - sim_.now());
}

// A video area that "plays" its clip for the clip's length in virtual time.
class SimMediaPlayer final : public MediaPlayer {
  public:
    SimMediaPlayer(SimPlatform& sim, QWidget* parent) : sim_(sim), widget_(new QWidget(parent)) {}
    ~SimMediaPlayer() override {
        ++generation_;
        *alive_ = false;
        delete widget_.data();
    }
    QWidget* widget() override { return widget_; }
    bool open(const QString& hostPath) override {
        stopPlaying();
        const QFileInfo fi(hostPath);
        const bool readable = fi.isFile() && fi.isReadable();
        const auto header = readable ? aviLength(hostPath) : std::nullopt;
        const auto reported = sim_.playerLengths.find(hostPath);
        const bool told = reported != sim_.playerLengths.end();
        const bool ok = readable && (header || told);
        sim_.mediaLog << "open " + hostPath + (ok ? "" : " failed");
        path_ = ok ? hostPath : QString();
        // A header without frames tells nothing: the player is asked instead.
        const double headerLength = header.value_or(0);
        const bool known = headerLength > 0;
        length_ = known ? headerLength : -1;
        trueLength_ = known ? headerLength : told ? reported->second : 0;
        return ok;
    }
    double length() const override { return length_; }
    void play() override {
        if (path_.isEmpty()) return;
        sim_.mediaLog << "play " + path_;
        playing_ = true;
        const int gen = ++generation_;
        if (sim_.unplayableClips.contains(path_)) {
            sim_.at(sim_.now(), [this, gen, alive = alive_] {
                if (!*alive || gen != generation_ || !playing_) return;
                playing_ = false;
                sim_.mediaLog << "error " + path_;
                if (onError) onError(QStringLiteral("the clip cannot be played"));
            });
            return;
        }
        // The first frame comes after the start-up delay; the player tells a length no
        // header gave once the clip is under way.
        const double firstFrame = sim_.now() + std::max(0.0, sim_.clipStartDelay);
        sim_.at(firstFrame, [this, gen, alive = alive_] {
            if (!*alive || gen != generation_ || !playing_) return;
            if (length_ < 0 && trueLength_ > 0) length_ = trueLength_;
            if (onFirstFrame) onFirstFrame();
        });
        sim_.at(firstFrame + std::max(0.0, trueLength_), [this, gen, alive = alive_] {
            if (!*alive || gen != generation_ || !playing_) return;
            playing_ = false;
            sim_.mediaLog << "end " + path_;
            if (onEnd) onEnd();
        });
    }
    void stop() override {
        if (path_.isEmpty()) return;
        sim_.mediaLog << "stop " + path_;
        stopPlaying();
    }
    void close() override {
        if (path_.isEmpty()) return;
        stopPlaying();
        sim_.mediaLog << "close " + path_;
        path_.clear();
        length_ = trueLength_ = -1;
    }
    bool playing() const override { return playing_; }

  private:
    void stopPlaying() {
        playing_ = false;
        ++generation_;
    }
    SimPlatform& sim_;
    QPointer<QWidget> widget_;
    QString path_;
    double length_ = -1;      // as the player tells it
    double trueLength_ = -1;  // as it plays
    bool playing_ = false;
    int generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

SimPlatform::SimPlatform(QString root, QString programDir, double startTime)
    : Platform(DriveC(std::move(root), std::move(programDir)),
               std::make_unique<Trace>([this] { return now_; })),
      now_(startTime),
      limit_(std::numeric_limits<double>::infinity()),
      audio_(*this) {
    // A timer whose every tick blocks longer than its interval is due again at once; the
    // virtual run stops at its end time instead of following it for ever.
    gate().mayRunDue = [this] { return now_ <= limit_; };
}

SimPlatform::~SimPlatform() = default;

std::unique_ptr<WindowTimer> SimPlatform::makeTimer(QObject* owner, std::function<void()> onTick) {
    return std::make_unique<SimTimer>(*this, owner, std::move(onTick));
}

bool SimPlatform::startProgram(const QString& hostPath) {
    programsStarted.push_back(hostPath);
    return !unstartable.contains(hostPath);
}

bool SimPlatform::openExternal(const QString& target) {
    if (shellUnavailable) return false;
    opened.push_back(target);
    return true;
}

std::unique_ptr<MediaPlayer> SimPlatform::makePlayer(QWidget* parent) {
    return std::make_unique<SimMediaPlayer>(*this, parent);
}

QString SimPlatform::setting(const QString& app, const QString& section, const QString& key) {
    auto it = settings.find(app + '/' + section + '/' + key);
    return it == settings.end() ? QString() : it->second;
}

void SimPlatform::saveSetting(const QString& app, const QString& section, const QString& key,
                              const QString& value) {
    settings[app + '/' + section + '/' + key] = value;
}

qint64 SimPlatform::freeBytes(const QString& hostPath) {
    auto it = freeSpaceOf.find(hostPath);
    return it == freeSpaceOf.end() ? freeSpace : it->second;
}

void SimPlatform::minimise(QWidget* window) {
    if (window) minimised << window->windowTitle();
}

void SimPlatform::at(double t, std::function<void()> action) {
    scheduled_.emplace(t, std::move(action));
}

bool SimPlatform::fireNextUntil(double limit) {
    SimTimer* timer = nullptr;
    double when = std::numeric_limits<double>::infinity();
    for (SimTimer* t : timers_)
        if (t->armed() && (t->nextDue() < when ||
                           (t->nextDue() == when && timer && t->order() < timer->order()))) {
            when = t->nextDue();
            timer = t;
        }
    // Injected input at the same instant as a tick goes first.
    if (!scheduled_.empty() && scheduled_.begin()->first <= when) {
        when = scheduled_.begin()->first;
        timer = nullptr;
    }
    if (when > limit || ended()) return false;
    now_ = std::max(now_, when);
    if (timer) {
        timer->elapse();
    } else {
        auto action = std::move(scheduled_.begin()->second);
        scheduled_.erase(scheduled_.begin());
        action();
    }
    return true;
}

void SimPlatform::runUntil(double t) {
    limit_ = t;
    do {
        gate().drain();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (fireNextUntil(t));
    limit_ = std::numeric_limits<double>::infinity();
    now_ = std::max(now_, t);
}

void SimPlatform::blockFor(double seconds) {
    gate().beginBlock();
    const double end = onNanos(now_ + seconds);
    while (fireNextUntil(end)) {
    }
    now_ = std::max(now_, end);
    gate().endBlock();
}

}  // namespace bs
