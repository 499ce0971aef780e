#pragma once
// The one sound channel of the program and its five ways of playing a recording. Every
// recording goes through here; "is a sound playing?" has one answer, the audio output's
// own account of what it has left to play.

#include <QString>
#include <functional>

#include "platform/Wav.h"

namespace bs {

class Platform;

class SoundChannel {
  public:
    // How long playWhenFree tries before it gives up and goes on as if the recording had
    // started: longer than any recording the channel plays.
    static constexpr double kGiveUpSeconds = 90.0;
    static_assert(kGiveUpSeconds > kMaxRecordingSeconds);
    // The silent recording that cuts off whatever plays.
    static inline const QString kBlank = QStringLiteral("c:/twdemo/wv/blank.wav");

    explicit SoundChannel(Platform& p) : p_(p) {}

    // Start in the background unless a sound is playing; whether it started.
    bool playIfFree(const QString& path);
    // Start as soon as the sound playing has ended; the caller waits until then.
    // `eachTry` runs before every attempt to start it, the first and each retry.
    void playWhenFree(const QString& path, const std::function<void()>& eachTry = {});
    // Cut off the sound playing and start this one. Never refused (only the modes that
    // leave a playing sound alone are): where a screen repeats it until it has started,
    // the first call is all there is.
    void playNow(const QString& path);
    // Refused at once if a sound is playing; otherwise played to its end.
    void playBlockingIfFree(const QString& path);
    // The silent recording replaces whatever plays; returns when the channel is free.
    void cutSound();

    bool busy() const;

  private:
    void log(const char* mode, const QString& path, const char* result, bool missing);
    Platform& p_;
};

}  // namespace bs
