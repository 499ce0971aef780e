#pragma once
// The video player proper: Qt Multimedia (GStreamer) playing into a video widget stretched
// over the area it is given, with its own audio output. It is built as a module of its own,
// which the program loads at its first clip (see RealMediaPlayer): the media libraries take
// several milliseconds to load, which no start of the program need wait for.

#include <QPointer>

#include "platform/Platform.h"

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
    bool frameShown_ = false;  // the clip played has shown its first frame
};

}  // namespace bs

// What the module gives: a player for the area, owned by the caller.
extern "C" bs::MediaPlayer* bsMakeVideoPlayer(QWidget* area);
