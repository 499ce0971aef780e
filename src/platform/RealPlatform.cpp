#include "platform/RealPlatform.h"

#include <SDL.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace bs {

namespace {

QString traceFile() { return QString::fromLocal8Bit(qgetenv("BRAINSPROUT_TRACE")); }

class QtWindowTimer final : public WindowTimer {
public:
    QtWindowTimer(EventGate& gate, QObject* owner, std::function<void()> onTick)
        : gate_(gate), onTick_(std::move(onTick)) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this, owner = QPointer<QObject>(owner)] {
            // The tick runs after this slot has returned: Qt holds a timer back while its
            // own slot runs, so a tick that pauses inside the slot would push the next one
            // a whole interval past the pause. Outside the slot the timer keeps elapsing
            // and the gate keeps one due tick, so steps come max(interval, pause) apart.
            if (queued_) return;  // one waiting tick at most: ticks never pile up
            queued_ = true;
            QMetaObject::invokeMethod(
                &timer_,
                [this, owner] {
                    queued_ = false;
                    gate_.tick(this, [this, owner] {
                        if (!owner || !timer_.isActive()) return;
                        auto fn = onTick_;  // the tick may unload the screen that owns this timer
                        fn();
                    });
                },
                Qt::QueuedConnection);
        });
    }
    ~QtWindowTimer() override { gate_.forget(this); }
    void setInterval(int ms) override {
        interval_ = ms;
        timer_.setInterval(ms);
        if (enabled_) timer_.start();  // a new interval restarts a running timer
    }
    int interval() const override { return interval_; }
    void setEnabled(bool on) override {
        if (on == enabled_) return;
        enabled_ = on;
        if (on && interval_ > 0) {
            timer_.start(interval_);
        } else {
            timer_.stop();
            gate_.forget(this);
        }
    }
    bool enabled() const override { return enabled_; }

private:
    EventGate& gate_;
    std::function<void()> onTick_;
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
    bool queued_ = false;
};

}  // namespace

// ---- SDL audio -------------------------------------------------------------------------

SdlAudio::SdlAudio() {
    if (!open()) {
        // No sound card (a server, CI): the dummy driver consumes the queue in real time,
        // so "still playing" keeps its honest length.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open();
    }
    // The built-in chime for a missing recording: a short decaying bell tone.
    const int n = int(freq_ * 0.25);
    chime_.resize(size_t(n) * 2);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / freq_;
        const double v = std::sin(2 * M_PI * 880 * t) * 0.6 + std::sin(2 * M_PI * 1320 * t) * 0.25;
        const auto s = qint16(std::lround(v * std::exp(-t * 14) * 12000));
        std::memcpy(&chime_[size_t(i) * 2], &s, 2);
    }
}

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
    // SDL is here for sound only: it must not take over SIGINT/SIGTERM (it would turn them
    // into events nobody reads, and the program could no longer be stopped by a signal).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a key's voice starts without lag
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev_ == 0) return false;
    freq_ = have.freq;
    bytesPerSecond_ = have.freq * 2;
    SDL_PauseAudioDevice(dev_, 0);
    return true;
}

void SdlAudio::close() {
    if (dev_) {
        SDL_CloseAudioDevice(dev_);
        dev_ = 0;
    }
}

QString SdlAudio::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? QString::fromLatin1(d) : QString();
}

const std::vector<quint8>* SdlAudio::decode(const QString& hostPath) {
    const QFileInfo info(hostPath);
    if (!info.isFile()) return nullptr;
    Clip& clip = cache_[hostPath];
    const qint64 mtime = info.lastModified().toMSecsSinceEpoch();
    if (clip.size == info.size() && clip.mtime == mtime) return clip.pcm.empty() ? nullptr : &clip.pcm;
    clip.size = info.size();
    clip.mtime = mtime;
    clip.pcm.clear();
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(hostPath.toLocal8Bit().constData(), &spec, &buf, &len)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, freq_) < 0) {
        SDL_FreeWAV(buf);
        return nullptr;
    }
    std::vector<quint8> work(size_t(len) * size_t(cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    work.resize(size_t(cvt.needed ? cvt.len_cvt : int(len)));
    clip.pcm = std::move(work);
    return clip.pcm.empty() ? nullptr : &clip.pcm;
}

bool SdlAudio::preload(const QString& hostPath) { return decode(hostPath) != nullptr; }

bool SdlAudio::start(const QString& hostPath) {
    const std::vector<quint8>* pcm = hostPath.isEmpty() ? nullptr : decode(hostPath);
    const std::vector<quint8>& data = pcm ? *pcm : chime_;
    if (!dev_) return pcm != nullptr;
    SDL_LockAudioDevice(dev_);
    SDL_ClearQueuedAudio(dev_);
    SDL_QueueAudio(dev_, data.data(), Uint32(data.size()));
    SDL_UnlockAudioDevice(dev_);
    return pcm != nullptr;
}

void SdlAudio::stop() {
    if (dev_) SDL_ClearQueuedAudio(dev_);
}

double SdlAudio::remaining() const {
    if (!dev_ || bytesPerSecond_ == 0) return 0;
    return double(SDL_GetQueuedAudioSize(dev_)) / bytesPerSecond_;
}

// ---- platform --------------------------------------------------------------------------

RealPlatform::RealPlatform(QString programName)
    : Platform(DriveC(DriveC::defaultRoot(), QCoreApplication::applicationDirPath()),
               std::make_unique<Trace>([this] { return now(); }, traceFile(), false)) {
    clock_.start();
    Q_UNUSED(programName);
    gate_.requestDrain = [this] {
        if (drainPosted_) return;
        drainPosted_ = true;
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                drainPosted_ = false;
                gate_.drain();
            },
            Qt::QueuedConnection);
    };
}

RealPlatform::~RealPlatform() = default;

void RealPlatform::blockFor(double seconds) {
    gate_.beginBlock();
    const double end = now() + seconds;
    // The window keeps painting and answering the window system; the program's own keys,
    // clicks and ticks are held by the gate.
    for (double rem = end - now(); rem > 0; rem = end - now()) {
        QEventLoop loop;
        QTimer::singleShot(int(std::ceil(rem * 1000)), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    gate_.endBlock();
}

std::unique_ptr<WindowTimer> RealPlatform::makeTimer(QObject* owner, std::function<void()> onTick) {
    return std::make_unique<QtWindowTimer>(gate_, owner, std::move(onTick));
}

bool RealPlatform::startProgram(const QString& hostPath) {
    if (!QFileInfo(hostPath).isExecutable()) return false;
    return QProcess::startDetached(hostPath, {}, QDir::currentPath());
}

bool RealPlatform::openExternal(const QString& target) {
    const QUrl url = target.contains("://") ? QUrl(target) : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

QSize RealPlatform::screenSize() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize();
}

void RealPlatform::messageBox(const QString& text) {
    // Modal: the program handles nothing else until it is answered.
    gate_.beginBlock();
    QMessageBox::warning(nullptr, QStringLiteral("Brainsprout v2.19"), text);
    gate_.endBlock();
}

void RealPlatform::setCurrentFolder(const QString& hostPath) { QDir::setCurrent(hostPath); }

void RealPlatform::onProgramEnd() {
    // End at once: nothing else of the handler, and no unload step, runs.
    audio_.close();
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace bs
