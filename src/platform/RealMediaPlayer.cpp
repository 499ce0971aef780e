#include "platform/RealMediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

namespace bs {

namespace {

using MakePlayer = MediaPlayer* (*)(QWidget*);

// The module's maker, loaded once: beside the program, or where the build put it (for the
// tests, which run from a folder of their own). Null, and said once, when it cannot be.
MakePlayer videoModule() {
    static const MakePlayer make = []() -> MakePlayer {
        QString why;
        for (const QString& dir :
             {QCoreApplication::applicationDirPath(), QStringLiteral(BS_VIDEO_MODULE_DIR)}) {
            QLibrary lib(QDir(dir).filePath(QStringLiteral(BS_VIDEO_MODULE)));
            if (auto make = reinterpret_cast<MakePlayer>(lib.resolve("bsMakeVideoPlayer")))
                return make;  // the module stays loaded for the rest of the run
            why = lib.errorString();
        }
        qWarning("Brainsprout cannot play videos: %s", qPrintable(why));
        return nullptr;
    }();
    return make;
}

}  // namespace

RealMediaPlayer::RealMediaPlayer(QWidget* parent) : area_(new QWidget(parent)) {}

RealMediaPlayer::~RealMediaPlayer() {
    // The player takes the area down itself, once its pipeline can be without a wait.
    if (player_)
        player_.reset();
    else if (area_)
        area_->deleteLater();
}

MediaPlayer* RealMediaPlayer::player() {
    if (player_ || !area_) return player_.get();
    const MakePlayer make = videoModule();
    if (!make) return nullptr;
    player_.reset(make(area_));
    player_->onEnd = [this] {
        if (onEnd) onEnd();
    };
    player_->onError = [this](const QString& text) {
        if (onError) onError(text);
    };
    return player_.get();
}

QWidget* RealMediaPlayer::widget() {
    return area_;
}

bool RealMediaPlayer::open(const QString& hostPath) {
    headerLength_ = -1;
    MediaPlayer* p = player();
    if (!p) return false;
    const QFileInfo fi(hostPath);
    if (fi.isFile() && fi.isReadable()) headerLength_ = aviLength(hostPath).value_or(-1);
    return p->open(hostPath);
}

double RealMediaPlayer::length() const {
    // A header without a frame count (written where the writer could not seek back) tells
    // nothing; nor does another container's: the player finds the length as it loads.
    if (headerLength_ > 0) return headerLength_;
    return player_ ? player_->length() : -1;
}

void RealMediaPlayer::play() {
    if (player_) player_->play();
}

void RealMediaPlayer::stop() {
    if (player_) player_->stop();
}

void RealMediaPlayer::close() {
    headerLength_ = -1;
    if (player_) player_->close();
}

bool RealMediaPlayer::playing() const {
    return player_ && player_->playing();
}

}  // namespace bs
