#pragma once
// The video area of the running program. The player itself (Qt Multimedia, GStreamer) is a
// module loaded at the first clip, so a program that shows no video never loads the media
// libraries; until then the area is an empty box in its place.

#include <QPointer>
#include <memory>

#include "platform/Platform.h"

namespace bs {

class RealMediaPlayer final : public MediaPlayer {
  public:
    explicit RealMediaPlayer(QWidget* parent);
    ~RealMediaPlayer() override;
    QWidget* widget() override;
    bool open(const QString& hostPath) override;
    double length() const override;
    void play() override;
    void stop() override;
    void close() override;
    bool playing() const override;

  private:
    // The player, made at the first call; null when the module cannot be loaded.
    MediaPlayer* player();
    QPointer<QWidget> area_;
    std::unique_ptr<MediaPlayer> player_;
    double headerLength_ = -1;
};

}  // namespace bs
