#include "platform/QtVideoPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QLibrary>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace bs {

namespace {

// Stopping a clip while the video sink still waits for this thread to take a frame
// blocks the thread for about a third of a second (the sink's wait runs out). Paused
// first, the clip is stopped and its pipeline taken down a moment later, once the frame
// has been taken: a few milliseconds.
constexpr int kSettleMs = 120;

// The pipeline's threads would each take a heap of their own, which keeps its pages after
// the clip: they share two, and what they freed is handed back to the system once the
// player is gone, so a program that has left its video screen holds little more than one
// that never played a clip.
void shareHeaps() {
#ifdef __GLIBC__
    static const bool once = [] { return mallopt(M_ARENA_MAX, 2) == 1; }();
    Q_UNUSED(once);
#endif
}

void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

QtVideoPlayer::QtVideoPlayer(QWidget* area) : video_(area) {}

QMediaPlayer* QtVideoPlayer::player() {
    // The video widget and the player are made a moment after the screen (see
    // RealMediaPlayer), not with it: they take tens of milliseconds, which the screen's
    // first showing need not wait for. Until then the area is an empty box of the same place.
    if (player_ || !video_) return player_;
    shareHeaps();
    auto* screen = new QVideoWidget(video_);
    screen->setAspectRatioMode(Qt::IgnoreAspectRatio);
    auto* fill = new QVBoxLayout(video_);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(screen);
    screen->show();
    player_ = new QMediaPlayer(video_);
    audio_ = new QAudioOutput(video_);
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(screen);
    frames_ = QObject::connect(screen->videoSink(), &QVideoSink::videoFrameChanged, video_,
                               [this](const QVideoFrame& f) {
                                   if (!f.isValid() || frameShown_ || !playing()) return;
                                   frameShown_ = true;
                                   if (onFirstFrame) onFirstFrame();
                               });
    settle_ = new QTimer(video_);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    QObject::connect(settle_, &QTimer::timeout, player_, [p = player_, this] {
        p->stop();
        if (!open_) p->setSource(QUrl());
    });
    // Whoever takes the area down (this player or its window), what the pipeline held is
    // given back once it is gone.
    QObject::connect(video_, &QObject::destroyed,
                     [] { QTimer::singleShot(0, releaseFreedMemory); });
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, video_,
                     [this](QMediaPlayer::MediaStatus s) {
                         if (s == QMediaPlayer::EndOfMedia && onEnd) onEnd();
                         if (s == QMediaPlayer::InvalidMedia) fail(player_->errorString());
                     });
    QObject::connect(player_, &QMediaPlayer::errorOccurred, video_,
                     [this](QMediaPlayer::Error e, const QString& text) {
                         if (e != QMediaPlayer::NoError) fail(text);
                     });
    return player_;
}

void QtVideoPlayer::fail(const QString& text) {
    // The backend may tell one fault twice (as an error and as a status): one notice.
    if (failed_) return;
    failed_ = true;
    halt();
    if (onError) onError(text);
}

void QtVideoPlayer::halt() {
    if (player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
    settle_->start();
}

QtVideoPlayer::~QtVideoPlayer() {
    if (!video_) return;
    video_->hide();
    if (player_) {
        // Nothing of the player may call back into this object from here on.
        QObject::disconnect(player_, nullptr, video_, nullptr);
        QObject::disconnect(frames_);
        settle_->stop();
        if (player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
    }
    // The area goes with its window, or a moment later should that one stay: either way
    // not before the paused pipeline can be taken down without a wait.
    QTimer::singleShot(kSettleMs, video_.data(), &QObject::deleteLater);
}

QWidget* QtVideoPlayer::widget() {
    return video_;
}

bool QtVideoPlayer::open(const QString& hostPath) {
    if (!video_) return false;
    if (player()->playbackState() == QMediaPlayer::PlayingState) player_->pause();
    settle_->stop();
    failed_ = false;
    // The program has checked the file and holds it open: the path names what it checked.
    open_ = !hostPath.isEmpty();
    if (!open_) {
        settle_->start();
        return false;
    }
    player_->setSource(QUrl::fromLocalFile(hostPath));
    return player_->mediaStatus() != QMediaPlayer::InvalidMedia;
}

double QtVideoPlayer::length() const {
    const qint64 ms = open_ && player_ ? player_->duration() : 0;
    return ms > 0 ? ms / 1000.0 : -1;
}

void QtVideoPlayer::play() {
    if (!video_ || !open_) return;
    failed_ = false;
    frameShown_ = false;
    settle_->stop();
    player_->setPosition(0);
    player_->play();
}

void QtVideoPlayer::stop() {
    if (video_ && player_) halt();
}

void QtVideoPlayer::close() {
    if (!video_ || !player_) return;
    open_ = false;
    halt();
}

bool QtVideoPlayer::playing() const {
    return video_ && player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

}  // namespace bs

namespace bs {
namespace {

// The media library's entry points that the preparation uses, looked up in the library the
// toolkit's media back end loads itself, so that no build needs the library's headers.
// Pointers stand for its objects; its states are small numbers.
struct MediaLibrary {
    QLibrary lib{QStringLiteral("gstreamer-1.0"), 0};
    int (*initCheck)(int*, char***, void**) = nullptr;
    void* (*parseLaunch)(const char*, void**) = nullptr;
    int (*setState)(void*, int) = nullptr;
    int (*getState)(void*, int*, int*, quint64) = nullptr;
    void* (*makeElement)(const char*, const char*) = nullptr;
    void* (*refSink)(void*) = nullptr;
    void (*unref)(void*) = nullptr;
    void* (*newMonitor)() = nullptr;
    unsigned (*addFilter)(void*, const char*, void*) = nullptr;
    int (*startMonitor)(void*) = nullptr;
    void (*stopMonitor)(void*) = nullptr;
    // The library's list: each link holds an item and the next link.
    struct Link {
        void* data;
        Link* next;
        Link* prev;
    };
    Link* (*deviceProviders)(unsigned minRank) = nullptr;
    void* (*loadFeature)(void*) = nullptr;
    void (*freeFeatures)(Link*) = nullptr;

    static constexpr int kNull = 1, kReady = 2, kPaused = 3;
    static constexpr quint64 kPrerollNs = 5'000'000'000ULL;

    bool load() {
        const auto get = [this](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
            return fn != nullptr;
        };
        return get(initCheck, "gst_init_check") && get(parseLaunch, "gst_parse_launch") &&
               get(setState, "gst_element_set_state") && get(getState, "gst_element_get_state") &&
               get(makeElement, "gst_element_factory_make") &&
               get(refSink, "gst_object_ref_sink") && get(unref, "gst_object_unref") &&
               get(newMonitor, "gst_device_monitor_new") &&
               get(addFilter, "gst_device_monitor_add_filter") &&
               get(startMonitor, "gst_device_monitor_start") &&
               get(stopMonitor, "gst_device_monitor_stop") &&
               get(deviceProviders, "gst_device_provider_factory_list_get_device_providers") &&
               get(loadFeature, "gst_plugin_feature_load") &&
               get(freeFeatures, "gst_plugin_feature_list_free");
    }
    // An element through its states and back, which loads the plugins it uses (an audio
    // sink picked by rank tries each candidate).
    void cycle(void* element, int to) {
        if (!element) return;
        setState(element, to);
        int state = 0, pending = 0;
        getState(element, &state, &pending, kPrerollNs);
        setState(element, kNull);
        unref(element);
    }
};

void prepareMediaStack(const char* sampleUrl) {
    // Another back end chosen by the user needs none of this.
    const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
    if (!backend.isEmpty() && backend != "gstreamer") return;
    // Once for the run, whichever thread comes first; the library stays loaded, as the
    // back end uses the same one.
    static MediaLibrary gst;
    static const bool started = gst.load() && gst.initCheck(nullptr, nullptr, nullptr);
    if (!started) return;
    // The device lists (cameras, outputs) that the player's back end reads at its start,
    // and every plugin that may give one.
    MediaLibrary::Link* providers = gst.deviceProviders(0);
    for (MediaLibrary::Link* l = providers; l; l = l->next)
        if (void* loaded = gst.loadFeature(l->data)) gst.unref(loaded);
    gst.freeFeatures(providers);
    if (void* monitor = gst.newMonitor()) {
        for (const char* kind : {"Video/Source", "Audio/Source", "Audio/Sink"})
            gst.addFilter(monitor, kind, nullptr);
        if (gst.startMonitor(monitor)) gst.stopMonitor(monitor);
        gst.unref(monitor);
    }
    // The elements a player is made of, and the audio output it picks.
    for (const char* name : {"input-selector", "queue", "identity", "videoconvert", "videoscale",
                             "audioconvert", "audioresample", "volume", "decodebin", "typefind"})
        if (void* e = gst.makeElement(name, nullptr)) gst.unref(gst.refSink(e));
    if (void* sink = gst.makeElement("autoaudiosink", nullptr))
        gst.cycle(gst.refSink(sink), MediaLibrary::kReady);
    // The demuxer and decoders of a clip like the ones the program plays.
    if (sampleUrl) {
        const QByteArray line =
            QByteArray("playbin uri=\"") + sampleUrl + "\" video-sink=fakesink audio-sink=fakesink";
        gst.cycle(gst.parseLaunch(line.constData(), nullptr), MediaLibrary::kPaused);
    }
    // The sample clip's decoding is over: what it freed goes back to the system rather than
    // staying with the heap until the first clip.
    releaseFreedMemory();
}

bool warmPlayer(int step) {
    // The toolkit's media back end, then its first player, audio output and video sink, one
    // at a time: each takes tens of milliseconds the first time.
    static std::unique_ptr<QMediaPlayer> player;
    static std::unique_ptr<QAudioOutput> audio;
    static std::unique_ptr<QVideoSink> sink;
    switch (step) {
        case 0:
            QMediaDevices::defaultAudioOutput();
            return true;
        case 1:
            player = std::make_unique<QMediaPlayer>();
            return true;
        case 2:
            audio = std::make_unique<QAudioOutput>();
            player->setAudioOutput(audio.get());
            return true;
        case 3:
            sink = std::make_unique<QVideoSink>();
            player->setVideoSink(sink.get());
            return true;
        default:
            player.reset();
            audio.reset();
            sink.reset();
            return false;
    }
}

MediaPlayer* makePlayer(QWidget* area) {
    return new QtVideoPlayer(area);
}

const VideoModule kModule{kVideoModuleVersion, prepareMediaStack, warmPlayer, makePlayer};

}  // namespace
}  // namespace bs

const bs::VideoModule* bsVideoModule() {
    return &bs::kModule;
}
