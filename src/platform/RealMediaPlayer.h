#pragma once
// The video area of the running program: Qt Multimedia (GStreamer) playing into a video
// widget stretched to its rectangle, with its own audio output.

#include <QPointer>

#include "platform/Platform.h"

class QMediaPlayer;
class QAudioOutput;
class QTimer;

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
    void fail(const QString& text);
    // Pauses at once; stops (and forgets a closed clip) once the pipeline has settled.
    void halt();
    QMediaPlayer* player();
    QPointer<QWidget> video_;  // the video area; the video widget comes inside at the first clip
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QTimer* settle_ = nullptr;
    double headerLength_ = -1;
    bool open_ = false;
    bool failed_ = false;
};

}  // namespace bs
