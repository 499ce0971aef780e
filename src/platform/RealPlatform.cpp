#include "platform/RealPlatform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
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
#include <cstring>
#include <type_traits>

#include "platform/Controls.h"
#include "platform/RealMediaPlayer.h"
#include "platform/RealTime.h"
#include "platform/Wav.h"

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
    decltype(&SDL_NewAudioStream) NewAudioStream = nullptr;
    decltype(&SDL_AudioStreamPut) AudioStreamPut = nullptr;
    decltype(&SDL_AudioStreamGet) AudioStreamGet = nullptr;
    decltype(&SDL_AudioStreamAvailable) AudioStreamAvailable = nullptr;
    decltype(&SDL_AudioStreamFlush) AudioStreamFlush = nullptr;
    decltype(&SDL_FreeAudioStream) FreeAudioStream = nullptr;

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
        get(NewAudioStream, "SDL_NewAudioStream");
        get(AudioStreamPut, "SDL_AudioStreamPut");
        get(AudioStreamGet, "SDL_AudioStreamGet");
        get(AudioStreamAvailable, "SDL_AudioStreamAvailable");
        get(AudioStreamFlush, "SDL_AudioStreamFlush");
        get(FreeAudioStream, "SDL_FreeAudioStream");
        return ok;
    }
};
SdlApi sdl;

// How long after the first paint the work for later screens begins.
constexpr int kSettleMs = 300;

std::thread& earlyWork() {
    static std::thread t;
    return t;
}

}  // namespace

// ---- SDL audio -------------------------------------------------------------------------

struct SdlAudio::Clip {
    std::vector<quint8> pcm;  // device format: 16-bit mono at the device's rate
    size_t total = 0;         // bytes the whole recording gives (exact once complete)
    bool complete = false;
};

// A PCM WAV being converted chunk by chunk.
struct SdlAudio::Stream {
    QFile file;
    SDL_AudioStream* conv = nullptr;
    qint64 left = 0;  // bytes of the data chunk still to read
    int align = 1;
    std::shared_ptr<Clip> clip;
    unsigned generation = 0;
    QString path;
    qint64 size = 0, mtime = 0;
    ~Stream() {
        if (conv) sdl.FreeAudioStream(conv);
    }
};

namespace {

// Source frames converted in one go: about a tenth of a second.
constexpr int kChunkFrames = 2048;
// Recordings up to this many converted bytes (about 6 s) are kept for their next play,
// up to kCacheBytes in all.
constexpr size_t kKeepBytes = 512 * 1024;
constexpr size_t kCacheBytes = 4 * 1024 * 1024;

// Opens a plain PCM WAV (8 or 16 bits, mono or stereo) at its data chunk; false for any
// other file, which is then decoded whole by SDL.
bool openPcm(SdlAudio::Stream& s, int& rate, int& channels, int& bits) {
    if (!s.file.open(QIODevice::ReadOnly)) return false;
    const std::optional<WavHeader> h = readWavHeader(s.file);
    if (!h) return false;
    const WavFormat& f = h->format;
    if (f.tag != 1 || (f.bits != 8 && f.bits != 16) || f.channels < 1 || f.channels > 2 ||
        f.rate < 1000 || f.blockAlign != f.channels * f.bits / 8)
        return false;
    rate = f.rate;
    channels = f.channels;
    bits = f.bits;
    s.align = f.blockAlign;
    s.left = h->dataBytes - h->dataBytes % s.align;  // whole frames of what the file holds
    return true;
}

// Converts the next chunk into the clip's buffer (under the lock, so the device can read
// it meanwhile); false when the recording is done.
bool convertChunk(SdlAudio::Stream& s, std::mutex& m) {
    if (s.left > 0) {
        QByteArray in = s.file.read(std::min<qint64>(s.left, qint64(kChunkFrames) * s.align));
        if (in.isEmpty()) {
            s.left = 0;
        } else {
            s.left -= in.size();
            sdl.AudioStreamPut(s.conv, in.constData(), int(in.size()));
        }
    }
    if (s.left <= 0) sdl.AudioStreamFlush(s.conv);
    const int avail = sdl.AudioStreamAvailable(s.conv);
    std::vector<quint8> out(size_t(std::max(avail, 0)));
    const int got = avail > 0 ? sdl.AudioStreamGet(s.conv, out.data(), avail) : 0;
    std::lock_guard lock(m);
    SdlAudio::Clip& c = *s.clip;
    if (got > 0) c.pcm.insert(c.pcm.end(), out.begin(), out.begin() + got);
    if (s.left <= 0) {
        c.total = c.pcm.size();
        c.complete = true;
        return false;
    }
    c.total = std::max(c.total, c.pcm.size());
    return true;
}

}  // namespace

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
        // No sound card (a server, CI): the dummy driver consumes the sound in real time,
        // so "still playing" keeps its honest length.
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        sdl.SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open();
    }
    if (!dev_) return;
    // The built-in chime for a missing recording: a short decaying bell tone. Made by
    // recurrence: a sin and exp call per sample can be many times slower once Qt is up.
    const int n = int(freq_ * 0.25);
    auto chime = std::make_shared<Clip>();
    chime->pcm.resize(size_t(n) * 2);
    const double w1 = 2 * M_PI * 880 / freq_, w2 = 2 * M_PI * 1320 / freq_;
    const double c1 = 2 * std::cos(w1), c2 = 2 * std::cos(w2), decay = std::exp(-14.0 / freq_);
    double s1 = 0, p1 = -std::sin(w1), s2 = 0, p2 = -std::sin(w2), level = 12000;
    for (int i = 0; i < n; ++i) {
        const auto s = qint16(std::lround((s1 * 0.6 + s2 * 0.25) * level));
        std::memcpy(&chime->pcm[size_t(i) * 2], &s, 2);
        const double n1 = c1 * s1 - p1, n2 = c2 * s2 - p2;  // sin((i+1)w) from i and i-1
        p1 = s1;
        s1 = n1;
        p2 = s2;
        s2 = n2;
        level *= decay;
    }
    chime->total = chime->pcm.size();
    chime->complete = true;
    chime_ = std::move(chime);
    decoder_ = std::thread([this] { decoderLoop(); });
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
    want.callback = [](void* self, Uint8* out, int len) { feed(self, out, len); };
    want.userdata = this;
    dev_ = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev_ == 0) return false;
    freq_ = have.freq;
    bytesPerSecond_ = have.freq * 2;
    sdl.PauseAudioDevice(dev_, 0);
    return true;
}

void SdlAudio::feed(void* self, quint8* out, int len) {
    auto* a = static_cast<SdlAudio*>(self);
    std::unique_lock lock(a->m_);
    // Nothing to play: the device's thread sleeps here until a sound starts (or the
    // device closes), so an idle program makes no wake-ups at all.
    a->wake_.wait(lock, [a] { return a->closing_ || a->playing_; });
    size_t n = 0;
    if (a->playing_ && !a->closing_) {
        const Clip& c = *a->playing_;
        n = std::min(size_t(len), c.pcm.size() - a->pos_);
        std::memcpy(out, c.pcm.data() + a->pos_, n);
        a->pos_ += n;
        // A chunk the decoder has not converted yet plays as silence, and what it holds
        // is still to come: "busy" stays true until the end is handed over.
        if (c.complete && a->pos_ >= c.pcm.size()) a->playing_.reset();
    }
    std::memset(out + n, 0, size_t(len) - n);
}

void SdlAudio::decoderLoop() {
    std::unique_lock lock(m_);
    for (;;) {
        work_.wait(lock, [this] { return closing_ || job_; });
        if (closing_) return;
        std::unique_ptr<Stream> s = std::move(job_);
        while (s && s->generation == generation_ && !closing_) {
            lock.unlock();
            const bool more = convertChunk(*s, m_);
            lock.lock();
            if (!more) {
                // Handed back to the program's thread to keep (the cache is its own).
                if (s->generation == generation_) {
                    auto done = std::shared_ptr<Stream>(std::move(s));
                    QMetaObject::invokeMethod(&home_,
                                              [this, done] { remember(done->path, done->clip); });
                }
                break;
            }
        }
    }
}

void SdlAudio::close() {
    if (!opening_) return;  // never opened (a program that ends before its event loop)
    ready();
    {
        std::lock_guard lock(m_);
        closing_ = true;
    }
    wake_.notify_all();
    work_.notify_all();
    if (dev_) {
        sdl.CloseAudioDevice(dev_);
        dev_ = 0;
    }
    if (decoder_.joinable()) decoder_.join();
}

QString SdlAudio::driver() const {
    ready();
    if (!sdl.GetCurrentAudioDriver) return {};
    const char* d = sdl.GetCurrentAudioDriver();
    return d ? QString::fromLatin1(d) : QString();
}

std::shared_ptr<SdlAudio::Clip> SdlAudio::cached(const QString& hostPath) {
    auto it = cache_.find(hostPath);
    if (it == cache_.end()) return nullptr;
    const QFileInfo info(hostPath);
    if (it->size != info.size() || it->mtime != info.lastModified().toMSecsSinceEpoch()) {
        cacheBytes_ -= it->clip->pcm.size();
        cache_.erase(it);
        return nullptr;
    }
    it->used = ++uses_;
    return it->clip;
}

void SdlAudio::remember(const QString& hostPath, const std::shared_ptr<Clip>& clip) {
    if (!clip || !clip->complete || clip->pcm.empty() || clip->pcm.size() > kKeepBytes) return;
    if (cache_.contains(hostPath)) return;
    const QFileInfo info(hostPath);
    while (cacheBytes_ + clip->pcm.size() > kCacheBytes && !cache_.isEmpty()) {
        auto oldest = cache_.begin();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->used < oldest->used) oldest = it;
        cacheBytes_ -= oldest->clip->pcm.size();
        cache_.erase(oldest);
    }
    cache_.insert(hostPath, {info.size(), info.lastModified().toMSecsSinceEpoch(), clip, ++uses_});
    cacheBytes_ += clip->pcm.size();
}

std::shared_ptr<SdlAudio::Clip> SdlAudio::decodeWhole(const QString& hostPath) {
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
    if (work.empty()) return nullptr;
    auto clip = std::make_shared<Clip>();
    clip->pcm = std::move(work);
    clip->total = clip->pcm.size();
    clip->complete = true;
    return clip;
}

void SdlAudio::play(std::shared_ptr<Clip> clip) {
    {
        std::lock_guard lock(m_);
        ++generation_;  // any stream still being converted is abandoned
        job_.reset();
        playing_ = std::move(clip);
        pos_ = 0;
    }
    wake_.notify_all();
}

bool SdlAudio::start(const QString& hostPath) {
    ready();
    if (!dev_) return !hostPath.isEmpty() && QFileInfo(hostPath).isFile();
    if (hostPath.isEmpty() || !QFileInfo(hostPath).isFile()) {
        play(chime_);
        return false;
    }
    if (auto clip = cached(hostPath)) {
        play(clip);
        return true;
    }
    // A plain PCM file: its first chunk now, the rest on the decoder thread.
    auto s = std::make_unique<Stream>();
    s->file.setFileName(hostPath);
    int rate = 0, channels = 0, bits = 0;
    if (openPcm(*s, rate, channels, bits)) {
        s->conv = sdl.NewAudioStream(bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, Uint8(channels), rate,
                                     AUDIO_S16SYS, 1, freq_);
        if (s->conv) {
            const QFileInfo info(hostPath);
            auto clip = std::make_shared<Clip>();
            const qint64 frames = s->left / s->align;
            clip->total = size_t(std::llround(double(frames) * freq_ / rate)) * 2;
            clip->pcm.reserve(clip->total + 4096);
            s->clip = clip;
            s->path = hostPath;
            const bool more = convertChunk(*s, m_);
            if (clip->pcm.empty() && !more) {
                play(chime_);  // a recording with no sound in it
                return false;
            }
            play(clip);
            if (more) {
                {
                    std::lock_guard lock(m_);
                    s->generation = generation_;
                    job_ = std::move(s);
                }
                work_.notify_all();
            } else {
                remember(hostPath, clip);
            }
            return true;
        }
    }
    // Anything else SDL can read (ADPCM and the like) is converted whole.
    auto clip = decodeWhole(hostPath);
    if (!clip) {
        play(chime_);
        return false;
    }
    remember(hostPath, clip);
    play(clip);
    return true;
}

void SdlAudio::stop() {
    ready();
    std::lock_guard lock(m_);
    ++generation_;
    job_.reset();
    playing_.reset();
    pos_ = 0;
}

double SdlAudio::remaining() const {
    ready();
    if (!dev_ || bytesPerSecond_ == 0) return 0;
    std::lock_guard lock(m_);
    if (!playing_) return 0;
    const size_t total = std::max(playing_->total, playing_->pcm.size());
    return double(total > pos_ ? total - pos_ : 0) / bytesPerSecond_;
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
            qApp,
            [this] {
                audio_.begin();
                // Work for later screens waits until the first window is surely on the
                // screen: it must not compete with the window system showing it.
                QTimer::singleShot(kSettleMs, qApp, [this] {
                    painted_ = true;
                    for (auto& work : std::exchange(settled_, {})) work();
                });
            },
            Qt::QueuedConnection);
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
    // Every window is painted in software, and the video converts its few small frames in
    // software too: without this the toolkit and the media backend would load an OpenGL
    // stack (on a machine without a graphics card, a software renderer of about 80 MB) for
    // nothing. Whoever sets the variable on purpose keeps their choice.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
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
    return std::make_unique<RealMediaPlayer>(parent, &trace());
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
    if (!window) return;
    // Shown, if it was not, straight into the minimised state: the window system neither
    // puts it in front nor gives it the keyboard. Where nothing can be minimised (no window
    // manager) it goes behind the other windows.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->showMinimized();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    window->lower();
}

void RealPlatform::prepareVideo() {
    // On a helper thread once the first window is up, so that the first clip starts like
    // any other; the create wizard's sample clip loads the decoders the clips need.
    whenSettled([this] {
        VideoStack::shared().prepare(
            drive().resolve(QStringLiteral("c:\\twdemo\\wd\\sample.avi")).value_or(QString()),
            &trace());
    });
}

void RealPlatform::whenSettled(std::function<void()> work) {
    if (painted_)
        work();
    else
        settled_.push_back(std::move(work));
}

void RealPlatform::onProgramEnd() {
    // End at once: nothing else of the handler, and no unload step, runs.
    audio_.close();
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace bs
