#include "platform/QtVideoPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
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
    // The video widget and the player are made at the first clip, not with the screen:
    // the media backend takes tens of milliseconds to start, which the screen's first
    // showing need not wait for. Until then the area is an empty box of the same place.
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
    QObject::connect(screen->videoSink(), &QVideoSink::videoFrameChanged, video_,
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
    const QFileInfo fi(hostPath);
    open_ = fi.isFile() && fi.isReadable();
    if (!open_) {
        settle_->start();
        return false;
    }
    player_->setSource(QUrl::fromLocalFile(fi.absoluteFilePath()));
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

bs::MediaPlayer* bsMakeVideoPlayer(QWidget* area) {
    return new bs::QtVideoPlayer(area);
}
