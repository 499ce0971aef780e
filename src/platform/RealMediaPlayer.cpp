#include "platform/RealMediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace bs {

RealMediaPlayer::RealMediaPlayer(QWidget* parent) : video_(new QWidget(parent)) {}

QMediaPlayer* RealMediaPlayer::player() {
    // The video widget and the player are made at the first clip, not with the screen:
    // the media backend takes tens of milliseconds to start, which the screen's first
    // showing need not wait for. Until then the area is an empty box of the same place.
    if (player_ || !video_) return player_;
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

void RealMediaPlayer::fail(const QString& text) {
    // The backend may tell one fault twice (as an error and as a status): one notice.
    if (failed_) return;
    failed_ = true;
    player_->stop();
    if (onError) onError(text);
}

RealMediaPlayer::~RealMediaPlayer() {
    if (video_) {
        if (player_) player_->stop();
        delete video_.data();  // with the player and its audio output
    }
}

QWidget* RealMediaPlayer::widget() {
    return video_;
}

bool RealMediaPlayer::open(const QString& hostPath) {
    if (!video_) return false;
    player()->stop();
    failed_ = false;
    const QFileInfo fi(hostPath);
    open_ = fi.isFile() && fi.isReadable();
    if (!open_) {
        player_->setSource(QUrl());
        headerLength_ = -1;
        return false;
    }
    headerLength_ = aviLength(hostPath).value_or(-1);
    player_->setSource(QUrl::fromLocalFile(fi.absoluteFilePath()));
    return player_->mediaStatus() != QMediaPlayer::InvalidMedia;
}

double RealMediaPlayer::length() const {
    if (headerLength_ >= 0) return headerLength_;
    const qint64 ms = player_ ? player_->duration() : 0;
    return ms > 0 ? ms / 1000.0 : -1;
}

void RealMediaPlayer::play() {
    if (!video_ || !open_) return;
    failed_ = false;
    player_->setPosition(0);
    player_->play();
}

void RealMediaPlayer::stop() {
    if (video_ && player_) player_->stop();
}

void RealMediaPlayer::close() {
    if (!video_ || !player_) return;
    player_->stop();
    player_->setSource(QUrl());
    open_ = false;
    headerLength_ = -1;
}

bool RealMediaPlayer::playing() const {
    return video_ && player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

}  // namespace bs
