#include "platform/RealPlatform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "platform/Controls.h"
#include "platform/RealTime.h"
#include "platform/RealMediaPlayer.h"

namespace bs {

namespace {

QString traceFile() {
    return QString::fromLocal8Bit(qgetenv("BRAINSPROUT_TRACE"));
}

// SDL is loaded by the thread that opens the audio, not at program start: its library and
// the thirty it needs (sound servers, codecs, Wayland) take milliseconds to map before
// main, and nothing but the sound channel uses them.
struct SdlApi {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;
    decltype(&SDL_RWFromFile) RWFromFile = nullptr;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&SDL_FreeWAV) FreeWAV = nullptr;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
    decltype(&SDL_ConvertAudio) ConvertAudio = nullptr;
    decltype(&SDL_LockAudioDevice) LockAudioDevice = nullptr;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio = nullptr;
    decltype(&SDL_QueueAudio) QueueAudio = nullptr;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;

    bool load() {
        void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        bool ok = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            ok = ok && fn;
        };
        get(SetHint, "SDL_SetHint");
        get(SetHintWithPriority, "SDL_SetHintWithPriority");
        get(InitSubSystem, "SDL_InitSubSystem");
        get(QuitSubSystem, "SDL_QuitSubSystem");
        get(OpenAudioDevice, "SDL_OpenAudioDevice");
        get(PauseAudioDevice, "SDL_PauseAudioDevice");
        get(CloseAudioDevice, "SDL_CloseAudioDevice");
        get(GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver");
        get(RWFromFile, "SDL_RWFromFile");
        get(LoadWAV_RW, "SDL_LoadWAV_RW");
        get(FreeWAV, "SDL_FreeWAV");
        get(BuildAudioCVT, "SDL_BuildAudioCVT");
        get(ConvertAudio, "SDL_ConvertAudio");
        get(LockAudioDevice, "SDL_LockAudioDevice");
        get(UnlockAudioDevice, "SDL_UnlockAudioDevice");
        get(ClearQueuedAudio, "SDL_ClearQueuedAudio");
        get(QueueAudio, "SDL_QueueAudio");
        get(GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
        return ok;
    }
};
SdlApi sdl;

std::thread& earlyWork() {
    static std::thread t;
    return t;
}

}  // namespace

// ---- SDL audio -------------------------------------------------------------------------

SdlAudio::SdlAudio() = default;

void SdlAudio::begin() const {
    // Opening the device (a sound server may take tens of ms) runs on a thread of its own;
    // every use of the channel waits for it first.
    std::call_once(begun_, [this] {
        opener_ = std::thread([this] { const_cast<SdlAudio*>(this)->openDevice(); });
        opening_ = true;
    });
}

void SdlAudio::ready() const {
    begin();
    std::call_once(opened_, [this] { opener_.join(); });
}

void SdlAudio::openDevice() {
    if (!sdl.load()) return;  // no SDL: the channel plays nothing, and is never busy
    // SDL is only our audio output: a terminate signal must still end the program.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!open()) {
        // No sound card (a server, CI): the dummy driver consumes the queue in real time,
        // so "still playing" keeps its honest length.
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        sdl.SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open();
    }
    // The built-in chime for a missing recording: a short decaying bell tone. Made by
    // recurrence: a sin and exp call per sample can be many times slower once Qt is up.
    const int n = int(freq_ * 0.25);
    chime_.resize(size_t(n) * 2);
    const double w1 = 2 * M_PI * 880 / freq_, w2 = 2 * M_PI * 1320 / freq_;
    const double c1 = 2 * std::cos(w1), c2 = 2 * std::cos(w2), decay = std::exp(-14.0 / freq_);
    double s1 = 0, p1 = -std::sin(w1), s2 = 0, p2 = -std::sin(w2), level = 12000;
    for (int i = 0; i < n; ++i) {
        const auto s = qint16(std::lround((s1 * 0.6 + s2 * 0.25) * level));
        std::memcpy(&chime_[size_t(i) * 2], &s, 2);
        const double n1 = c1 * s1 - p1, n2 = c2 * s2 - p2;  // sin((i+1)w) from i and i-1
        p1 = s1;
        s1 = n1;
        p2 = s2;
        s2 = n2;
        level *= decay;
    }
}

SdlAudio::~SdlAudio() {
    close();
}

bool SdlAudio::open() {
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a key's voice starts without lag
    dev_ = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev_ == 0) return false;
    freq_ = have.freq;
    bytesPerSecond_ = have.freq * 2;
    sdl.PauseAudioDevice(dev_, 0);
    return true;
}

void SdlAudio::close() {
    if (!opening_) return;  // never opened (a program that ends before its event loop)
    ready();
    if (dev_) {
        sdl.CloseAudioDevice(dev_);
        dev_ = 0;
    }
}

QString SdlAudio::driver() const {
    ready();
    if (!sdl.GetCurrentAudioDriver) return {};
    const char* d = sdl.GetCurrentAudioDriver();
    return d ? QString::fromLatin1(d) : QString();
}

const std::vector<quint8>* SdlAudio::decode(const QString& hostPath) {
    ready();
    if (!sdl.LoadWAV_RW) return nullptr;
    const QFileInfo info(hostPath);
    if (!info.isFile()) return nullptr;
    Clip& clip = cache_[hostPath];
    const qint64 mtime = info.lastModified().toMSecsSinceEpoch();
    if (clip.size == info.size() && clip.mtime == mtime)
        return clip.pcm.empty() ? nullptr : &clip.pcm;
    clip.size = info.size();
    clip.mtime = mtime;
    clip.pcm.clear();
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!sdl.LoadWAV_RW(sdl.RWFromFile(hostPath.toLocal8Bit().constData(), "rb"), 1, &format, &buf,
                        &len))
        return nullptr;
    SDL_AudioCVT cvt;
    if (sdl.BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, 1,
                          freq_) < 0) {
        sdl.FreeWAV(buf);
        return nullptr;
    }
    std::vector<quint8> work(size_t(len) * size_t(cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    sdl.FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && sdl.ConvertAudio(&cvt) != 0) return nullptr;
    work.resize(size_t(cvt.needed ? cvt.len_cvt : int(len)));
    clip.pcm = std::move(work);
    return clip.pcm.empty() ? nullptr : &clip.pcm;
}

bool SdlAudio::preload(const QString& hostPath) {
    return decode(hostPath) != nullptr;
}

bool SdlAudio::start(const QString& hostPath) {
    ready();
    const std::vector<quint8>* pcm = hostPath.isEmpty() ? nullptr : decode(hostPath);
    const std::vector<quint8>& data = pcm ? *pcm : chime_;
    if (!dev_) return pcm != nullptr;
    sdl.LockAudioDevice(dev_);
    sdl.ClearQueuedAudio(dev_);
    sdl.QueueAudio(dev_, data.data(), Uint32(data.size()));
    sdl.UnlockAudioDevice(dev_);
    return pcm != nullptr;
}

void SdlAudio::stop() {
    ready();
    if (dev_) sdl.ClearQueuedAudio(dev_);
}

double SdlAudio::remaining() const {
    ready();
    if (!dev_ || bytesPerSecond_ == 0) return 0;
    return double(sdl.GetQueuedAudioSize(dev_)) / bytesPerSecond_;
}

// ---- platform --------------------------------------------------------------------------

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && onPainted) {
        auto fn = std::move(onPainted);
        onPainted = nullptr;
        fn();
    }
    return false;
}

RealPlatform::RealPlatform(QString programName)
    : Platform(DriveC(DriveC::defaultRoot(), QCoreApplication::applicationDirPath()),
               std::make_unique<Trace>([this] { return now(); }, traceFile(), false)) {
    // The font database (fontconfig reads its whole configuration) loads on a helper
    // thread while the first screen is built; the first text drawn waits for it through
    // the database's own lock.
    fontWarmup_ = std::thread([] {
        for (bool bold : {false, true}) QFontMetrics(makeFont({"Arial", 12, bold})).height();
    });
    Q_UNUSED(programName);
    // The audio opens once the first window has painted: loading SDL and opening a device
    // competes with painting the first screen (and holds the program loader's lock). A
    // sound asked for earlier opens it at once.
    qApp->installEventFilter(&firstPaint_);
    firstPaint_.onPainted = [this] {
        qApp->removeEventFilter(&firstPaint_);
        QMetaObject::invokeMethod(
            qApp, [this] { audio_.begin(); }, Qt::QueuedConnection);
    };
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

RealPlatform::~RealPlatform() {
    if (fontWarmup_.joinable()) fontWarmup_.join();
    if (earlyWork().joinable()) earlyWork().join();
}

void RealPlatform::prepare() {
    // Every window is laid out in device pixels, one to one: the toolkit's own scaling
    // would make a 1280x1024 screen look like a smaller one and blur the pictures.
    for (const char* var :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(var);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (!earlyWork().joinable()) earlyWork() = std::thread([] { FcInit(); });
}

void RealPlatform::blockFor(double seconds) {
    blockOnEventLoop(gate_, clock_, seconds);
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
    return s ? devicePixels(s->size(), s->devicePixelRatio()) : QSize();
}

void RealPlatform::messageBox(const QString& text) {
    // Modal: the program handles nothing else until it is answered.
    gate_.beginBlock();
    QMessageBox::warning(nullptr, messageTitle(), text);
    gate_.endBlock();
}

void RealPlatform::setCurrentFolder(const QString& hostPath) {
    QDir::setCurrent(hostPath);
}

std::unique_ptr<MediaPlayer> RealPlatform::makePlayer(QWidget* parent) {
    return std::make_unique<RealMediaPlayer>(parent);
}

QString RealPlatform::setting(const QString& app, const QString& section, const QString& key) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brainsprout"), app);
    return s.value(section + '/' + key).toString();
}

void RealPlatform::saveSetting(const QString& app, const QString& section, const QString& key,
                               const QString& value) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brainsprout"), app);
    s.setValue(section + '/' + key, value);
}

qint64 RealPlatform::freeBytes(const QString& hostPath) {
    const QStorageInfo info(hostPath);
    return info.isValid() && info.isReady() ? info.bytesAvailable() : -1;
}

QStringList RealPlatform::volumes() {
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) roots << v.rootPath();
    return roots;
}

void RealPlatform::minimise(QWidget* window) {
    if (window) window->showMinimized();
}

void RealPlatform::onProgramEnd() {
    // End at once: nothing else of the handler, and no unload step, runs.
    audio_.close();
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace bs
