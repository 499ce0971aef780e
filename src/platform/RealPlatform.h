#pragma once
// The platform of the running program: Qt for windows, timers and the desktop; SDL2
// (audio only) for the WAV channel, because SDL can say how much is still queued while
// the UI thread is blocked in a wait.

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/RealTime.h"

namespace bs {

// The WAV channel on an SDL device in callback mode. The device's thread sleeps inside
// the callback while nothing is to be played (SDL 2 keeps waking a paused device's thread
// every period, so pausing alone does not leave the program idle). A recording is
// converted in chunks: the first at once, the rest by a decoder thread, so a long one
// starts as fast as a short one. remaining() is what has not yet been handed to the
// device, as SDL's own queue would tell it.
class SdlAudio final : public AudioOut {
  public:
    SdlAudio();
    ~SdlAudio() override;
    bool start(const QString& hostPath) override;
    void stop() override;
    double remaining() const override;
    void close();
    // The driver in use ("dummy" when no device could be opened).
    QString driver() const;
    // Start opening the device (once); the first use of the channel does it otherwise.
    void begin() const;

    struct Clip;    // converted samples, whole or still growing
    struct Stream;  // a recording being converted

    // What tells a file from the one it replaced: a converted recording is kept for the
    // file it was read from, not for a name.
    struct FileId {
        quint64 dev = 0, ino = 0;
        qint64 size = -1, mtime = 0;  // mtime in nanoseconds
        bool operator==(const FileId&) const = default;
    };

  private:
    static FileId fileId(int fd);
    std::shared_ptr<Clip> cached(const QString& hostPath, const FileId& id);
    std::unique_ptr<Stream> openStream(RecordingFile& rec);
    std::shared_ptr<Clip> decodeWhole(RecordingFile& rec);
    void remember(const QString& hostPath, const FileId& id, const std::shared_ptr<Clip>& clip);
    void play(std::shared_ptr<Clip> clip);
    bool open();
    void openDevice();
    void decoderLoop();
    static void feed(void* self, quint8* out, int len);
    // Waits until the device is open (beginning to open it if nobody has yet).
    void ready() const;
    mutable std::thread opener_;
    mutable std::once_flag begun_, opened_;
    mutable std::atomic<bool> opening_{false};
    unsigned dev_ = 0;
    int bytesPerSecond_ = 0;
    int freq_ = 0;

    // Shared with the device's callback and the decoder thread.
    mutable std::mutex m_;
    std::condition_variable wake_;  // the callback: something to play, or closing
    std::condition_variable work_;  // the decoder: a stream to go on with, or closing
    std::shared_ptr<Clip> playing_;
    size_t pos_ = 0;  // bytes of playing_ handed to the device
    // Periods of silence still to hand over after a sound ends or is stopped: an output
    // that buffers what it is given (a sound server, a file) plays the sound's last period
    // out before the callback goes to sleep.
    int trailing_ = 0;
    static constexpr int kTrailingPeriods = 4;
    std::unique_ptr<Stream> job_;
    unsigned generation_ = 0;  // a new start or stop abandons the stream being converted
    bool closing_ = false;
    std::thread decoder_;
    // Lives on the program's thread: what the decoder hands back runs there, and not at all
    // once the channel is gone.
    QObject home_;

    // Short recordings, converted whole, kept for their next play (least recently used
    // first out); used on the program's thread only.
    struct Cached {
        FileId id;
        std::shared_ptr<Clip> clip;
        quint64 used = 0;
    };
    QHash<QString, Cached> cache_;
    size_t cacheBytes_ = 0;
    quint64 uses_ = 0;
    std::shared_ptr<Clip> chime_;
};

// Tells once when a window has been painted.
class FirstPaint final : public QObject {
  public:
    std::function<void()> onPainted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class RealPlatform final : public Platform {
  public:
    RealPlatform(QString programName);
    ~RealPlatform() override;

    // Start-up work that needs no window system, begun before the QApplication is made so
    // that it runs beside the toolkit's own start: fontconfig loads its configuration,
    // which the first text drawn would otherwise wait for. Call first thing in main.
    static void prepare();

    double now() const override { return clock_.now(); }
    void blockFor(double seconds) override;
    AudioOut& audio() override { return audio_; }
    std::unique_ptr<WindowTimer> makeTimer(QObject* owner, std::function<void()> onTick) override;
    bool startProgram(const QString& hostPath) override;
    bool openExternal(const QString& target) override;
    QSize screenSize() const override;
    void messageBox(const QString& text) override;
    void setCurrentFolder(const QString& hostPath) override;
    std::unique_ptr<MediaPlayer> makePlayer(QWidget* parent) override;
    QString setting(const QString& app, const QString& section, const QString& key) override;
    void saveSetting(const QString& app, const QString& section, const QString& key,
                     const QString& value) override;
    qint64 freeBytes(const QString& hostPath) override;
    QStringList volumes() override;
    void minimise(QWidget* window) override;
    void whenSettled(std::function<void()> work) override;
    void onProgramEnd() override;
    // Makes the video player ready in the background once the first window has painted
    // (a program that plays videos calls it; any clip would make it ready, but late).
    void prepareVideo();

  private:
    RealClock clock_;
    SdlAudio audio_;
    bool drainPosted_ = false;
    std::thread fontWarmup_;
    FirstPaint firstPaint_;
    bool painted_ = false;
    std::vector<std::function<void()>> settled_;
};

}  // namespace bs
