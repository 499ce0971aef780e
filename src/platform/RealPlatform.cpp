#include "platform/RealPlatform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/stat.h>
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
#include <QtEndian>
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
    decltype(&SDL_RWFromConstMem) RWFromConstMem = nullptr;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&SDL_FreeWAV) FreeWAV = nullptr;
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
        get(RWFromConstMem, "SDL_RWFromConstMem");
        get(LoadWAV_RW, "SDL_LoadWAV_RW");
        get(FreeWAV, "SDL_FreeWAV");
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

// A recording being converted chunk by chunk, read from the descriptor it was opened on.
struct SdlAudio::Stream {
    ReadableFile source;
    QFile file;  // reads source's descriptor
    SDL_AudioStream* conv = nullptr;
    SDL_AudioFormat in = 0;  // what conv is given
    int channels = 1;
    qint64 left = 0;  // bytes of the data chunk still to read
    int align = 1;
    bool widen24 = false;  // 24-bit samples, handed to SDL as 32-bit ones
    std::shared_ptr<Clip> clip;
    unsigned generation = 0;
    QString path;
    SdlAudio::FileId id;
    ~Stream() {
        if (conv) sdl.FreeAudioStream(conv);
    }
};

namespace {

// Source frames converted in one go: about a tenth of a second.
constexpr int kChunkFrames = 2048;
// The device's period: about 12 ms, so a key's voice starts without lag.
constexpr int kPeriodFrames = 512;
// On the key, before the sound starts, just enough is converted for the device's first two
// periods (in steps this small); the decoder thread does the rest well before it is due.
constexpr int kFirstStepFrames = 512;
constexpr size_t kFirstBytes = 2 * kPeriodFrames * 2;  // 16-bit mono
// Recordings up to this many converted bytes (about 6 s) are kept for their next play,
// up to kCacheBytes in all.
constexpr size_t kKeepBytes = 512 * 1024;
constexpr size_t kCacheBytes = 4 * 1024 * 1024;

// The SDL sample format an integer or float PCM recording is read in, chunk by chunk; 0
// for the coded formats (A-law, mu-law, ADPCM), which SDL decodes whole.
SDL_AudioFormat streamFormat(const WavFormat& f) {
    if (f.tag == 3) return AUDIO_F32LSB;
    if (f.tag != 1) return 0;
    return f.bits == 8 ? AUDIO_U8 : f.bits == 16 ? AUDIO_S16LSB : AUDIO_S32LSB;
}

// Bytes of converted sound, the device's 16-bit mono, of `seconds` at `freq`.
size_t deviceBytes(double seconds, int freq) {
    return size_t(std::llround(seconds * freq)) * 2;
}

// What the converter holds ready, appended to `out`.
void drain(SDL_AudioStream* conv, std::vector<quint8>& out) {
    const int avail = sdl.AudioStreamAvailable(conv);
    if (avail <= 0) return;
    const size_t at = out.size();
    out.resize(at + size_t(avail));
    const int got = sdl.AudioStreamGet(conv, out.data() + at, avail);
    out.resize(at + size_t(std::max(got, 0)));
}

// SDL's resampler keeps back the last few hundred frames it was given, even when flushed:
// a tail of silence after the recording pushes out its own end, and is cut off again
// (`out` left at no more than `want` bytes, what the whole recording gives).
constexpr int kTailFrames = 1024;
void flushInto(SDL_AudioStream* conv, SDL_AudioFormat in, int channels, size_t want,
               std::vector<quint8>& out) {
    const std::vector<quint8> silence(size_t(kTailFrames * channels * SDL_AUDIO_BITSIZE(in) / 8),
                                      in == AUDIO_U8 ? 0x80 : 0);
    sdl.AudioStreamPut(conv, silence.data(), int(silence.size()));
    sdl.AudioStreamFlush(conv);
    drain(conv, out);
    if (out.size() > want) out.resize(want);
}

// Converts the next chunk into the clip's buffer (under the lock, so the device can read
// it meanwhile); false when the recording is done.
bool convertChunk(SdlAudio::Stream& s, std::mutex& m, int frames = kChunkFrames) {
    if (s.left > 0) {
        QByteArray in = s.file.read(std::min<qint64>(s.left, qint64(frames) * s.align));
        if (in.isEmpty()) {
            s.left = 0;
        } else {
            s.left -= in.size();
            if (s.widen24) {
                // Each 3-byte sample becomes the top three bytes of a 32-bit one.
                QByteArray wide(in.size() / 3 * 4, '\0');
                for (qsizetype i = 0; i < in.size() / 3; ++i)
                    std::memcpy(wide.data() + 4 * i + 1, in.constData() + 3 * i, 3);
                in = std::move(wide);
            }
            sdl.AudioStreamPut(s.conv, in.constData(), int(in.size()));
        }
    }
    std::vector<quint8> out;
    drain(s.conv, out);
    SdlAudio::Clip& c = *s.clip;
    if (s.left <= 0) {
        // c.total is the estimate from the header, which only this thread changes.
        const size_t had = c.pcm.size() + out.size();
        std::vector<quint8> tail;
        flushInto(s.conv, s.in, s.channels, c.total > had ? c.total - had : 0, tail);
        out.insert(out.end(), tail.begin(), tail.end());
    }
    std::lock_guard lock(m);
    c.pcm.insert(c.pcm.end(), out.begin(), out.end());
    if (s.left <= 0) {
        c.total = c.pcm.size();
        c.complete = true;
        return false;
    }
    c.total = std::max(c.total, c.pcm.size());
    return true;
}

// The bytes of a file from `at`, through its checked descriptor.
QByteArray readAt(ReadableFile& f, qint64 at, qint64 bytes) {
    if (::lseek(f.fd(), at, SEEK_SET) != at) return {};
    FileBytes b = f.read(bytes);
    return b.ok() && b.bytes.size() == bytes ? b.bytes : QByteArray();
}

}  // namespace

SdlAudio::FileId SdlAudio::fileId(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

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
    // SDL builds its resampler's filter table with the first converter it makes: made here,
    // not on a child's first key.
    if (SDL_AudioStream* warm =
            sdl.NewAudioStream(AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 1, freq_)) {
        const std::vector<quint8> silence(size_t(kChunkFrames) * 2, 0);
        sdl.AudioStreamPut(warm, silence.data(), int(silence.size()));
        std::vector<quint8> out;
        drain(warm, out);
        sdl.FreeAudioStream(warm);
    }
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
    want.samples = kPeriodFrames;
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
    // Nothing to play (and the last sound's trailing silence handed over): the device's
    // thread sleeps here until a sound starts (or the device closes), so an idle program
    // makes no wake-ups at all.
    a->wake_.wait(lock, [a] { return a->closing_ || a->playing_ || a->trailing_ > 0; });
    size_t n = 0;
    if (!a->playing_ && a->trailing_ > 0) --a->trailing_;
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
                    QMetaObject::invokeMethod(
                        &home_, [this, done] { remember(done->path, done->id, done->clip); });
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

std::shared_ptr<SdlAudio::Clip> SdlAudio::cached(const QString& hostPath, const FileId& id) {
    auto it = cache_.find(hostPath);
    if (it == cache_.end()) return nullptr;
    if (it->id != id) {
        cacheBytes_ -= it->clip->pcm.size();
        cache_.erase(it);
        return nullptr;
    }
    it->used = ++uses_;
    return it->clip;
}

void SdlAudio::remember(const QString& hostPath, const FileId& id,
                        const std::shared_ptr<Clip>& clip) {
    if (!clip || !clip->complete || clip->pcm.empty() || clip->pcm.size() > kKeepBytes) return;
    if (cache_.contains(hostPath)) return;
    while (cacheBytes_ + clip->pcm.size() > kCacheBytes && !cache_.isEmpty()) {
        auto oldest = cache_.begin();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->used < oldest->used) oldest = it;
        cacheBytes_ -= oldest->clip->pcm.size();
        cache_.erase(oldest);
    }
    cache_.insert(hostPath, {id, clip, ++uses_});
    cacheBytes_ += clip->pcm.size();
}

std::unique_ptr<SdlAudio::Stream> SdlAudio::openStream(RecordingFile& rec) {
    const WavHeader& h = rec.header;
    const WavFormat& f = h.format;
    const SDL_AudioFormat in = streamFormat(f);
    if (in == 0) return nullptr;
    auto s = std::make_unique<Stream>();
    s->conv = sdl.NewAudioStream(in, Uint8(f.channels), f.rate, AUDIO_S16SYS, 1, freq_);
    if (!s->conv ||
        !s->file.open(rec.file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
        !s->file.seek(h.dataAt))
        return nullptr;
    s->source = std::move(rec.file);  // the same descriptor, now the stream's
    s->in = in;
    s->channels = f.channels;
    s->align = f.blockAlign;
    s->widen24 = f.bits == 24;
    s->left = h.dataBytes - h.dataBytes % s->align;  // whole frames of what the file holds
    return s;
}

std::shared_ptr<SdlAudio::Clip> SdlAudio::decodeWhole(RecordingFile& rec) {
    // SDL is handed a WAV of just the format and the sound, read from the descriptor the
    // recording was opened on: what it reads was checked, and is no more than the length
    // limit allows (coded formats take a byte or less a sample).
    const WavHeader& h = rec.header;
    const QByteArray fmt = readAt(rec.file, h.formatAt, h.formatBytes);
    const QByteArray data = readAt(rec.file, h.dataAt, h.dataBytes);
    if (fmt.isEmpty() || data.isEmpty()) return nullptr;
    QByteArray wav;
    auto u32 = [&](qint64 v) {
        char c[4];
        qToLittleEndian(quint32(v), c);
        wav.append(c, 4);
    };
    const qint64 pad = fmt.size() & 1;
    wav.reserve(44 + fmt.size() + data.size());
    wav.append("RIFF");
    u32(4 + 8 + fmt.size() + pad + 8 + data.size());
    wav.append("WAVEfmt ");
    u32(fmt.size());
    wav.append(fmt);
    if (pad) wav.append('\0');
    wav.append("data");
    u32(data.size());
    wav.append(data);

    SDL_AudioSpec got{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!sdl.LoadWAV_RW(sdl.RWFromConstMem(wav.constData(), int(wav.size())), 1, &got, &buf, &len))
        return nullptr;
    std::shared_ptr<Clip> clip;
    const int frameBytes = SDL_AUDIO_BITSIZE(got.format) / 8 * got.channels;
    SDL_AudioStream* conv =
        got.freq == h.format.rate && got.channels == h.format.channels && frameBytes > 0
            ? sdl.NewAudioStream(got.format, got.channels, got.freq, AUDIO_S16SYS, 1, freq_)
            : nullptr;
    if (conv) {
        // Converted in pieces: no more than the recording's own length at the device's rate.
        clip = std::make_shared<Clip>();
        clip->pcm.reserve(deviceBytes(rec.seconds, freq_) + 4096);
        const Uint32 piece = Uint32(kChunkFrames * frameBytes);
        for (Uint32 at = 0; at < len; at += piece) {
            sdl.AudioStreamPut(conv, buf + at, int(std::min(piece, len - at)));
            drain(conv, clip->pcm);
        }
        flushInto(conv, got.format, got.channels,
                  deviceBytes(double(len / Uint32(frameBytes)) / got.freq, freq_), clip->pcm);
        sdl.FreeAudioStream(conv);
        clip->total = clip->pcm.size();
        clip->complete = true;
        if (clip->pcm.empty()) clip.reset();
    }
    sdl.FreeWAV(buf);
    return clip;
}

void SdlAudio::play(std::shared_ptr<Clip> clip) {
    {
        std::lock_guard lock(m_);
        ++generation_;  // any stream still being converted is abandoned
        job_.reset();
        playing_ = std::move(clip);
        pos_ = 0;
        trailing_ = kTrailingPeriods;
    }
    wake_.notify_all();
}

bool SdlAudio::start(const QString& hostPath) {
    ready();
    // The one open of the file for this play: a pipe, a device or a file swapped for one
    // never holds the program, and a header the channel does not play counts as missing.
    std::optional<RecordingFile> rec = hostPath.isEmpty() ? std::nullopt : openRecording(hostPath);
    if (!dev_) return rec.has_value();
    if (!rec) {
        play(chime_);
        return false;
    }
    const FileId id = fileId(rec->file.fd());
    if (auto clip = cached(hostPath, id)) {
        play(clip);
        return true;
    }
    // Integer or float PCM: its first chunk now, the rest on the decoder thread.
    if (std::unique_ptr<Stream> s = openStream(*rec)) {
        auto clip = std::make_shared<Clip>();
        clip->total = deviceBytes(double(s->left / s->align) / rec->header.format.rate, freq_);
        clip->pcm.reserve(clip->total + 4096);
        s->clip = clip;
        s->path = hostPath;
        s->id = id;
        bool more = true;
        while (more && clip->pcm.size() < kFirstBytes)
            more = convertChunk(*s, m_, kFirstStepFrames);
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
            remember(hostPath, id, clip);
        }
        return true;
    }
    // The coded formats (ADPCM and the like) are decoded whole.
    auto clip = decodeWhole(*rec);
    if (!clip) {
        play(chime_);
        return false;
    }
    remember(hostPath, id, clip);
    play(clip);
    return true;
}

void SdlAudio::stop() {
    ready();
    std::lock_guard lock(m_);
    ++generation_;
    job_.reset();
    if (playing_) trailing_ = kTrailingPeriods;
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
    // Each thread that allocates at the same time as another would get a heap of its own
    // (up to eight for each CPU), which keeps what it freed: the video's decoding threads
    // alone would hold several. Two heaps keep the peak with a video a few MB lower, and
    // the program's threads seldom allocate at once. Set before any thread starts.
    mallopt(M_ARENA_MAX, 2);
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
