#pragma once
// The video player proper: Qt Multimedia (GStreamer) playing into a video widget stretched
// over the area it is given, with its own audio output. It is built as a module of its own,
// which the program loads on a helper thread once its first window is on the screen (see
// RealMediaPlayer): the media libraries take a second or more to be ready, which neither
// the start of the program nor its keys should wait for.

#include <QPointer>

#include "platform/VideoModule.h"

class QMediaPlayer;
class QAudioOutput;
class QTimer;

namespace bs {

class QtVideoPlayer final : public MediaPlayer {
  public:
    // Plays into area, which it takes down a moment after it goes itself.
    explicit QtVideoPlayer(QWidget* area);
    ~QtVideoPlayer() override;
    QWidget* widget() override;
    bool open(const QString& hostPath) override;
    // The player's own account of the clip's length (the program reads an AVI's header).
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
    bool open_ = false;
    bool failed_ = false;
    bool frameShown_ = false;
    QMetaObject::Connection frames_;  // the video sink's frames, which come to this object  // the
                                      // clip played has shown its first frame
};

}  // namespace bs
