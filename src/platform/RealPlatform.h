#pragma once
// The platform of the running program: Qt for windows, timers and the desktop; SDL2
// (audio only) for the WAV channel, because SDL can say how much is still queued while
// the UI thread is blocked in a wait.

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/RealTime.h"

namespace bs {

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
    // Decode a recording into the cache ahead of its first play.
    bool preload(const QString& hostPath);
    // Start opening the device (once); the first use of the channel does it otherwise.
    void begin() const;

  private:
    struct Clip {
        qint64 size = -1;
        qint64 mtime = 0;
        std::vector<quint8> pcm;
    };
    const std::vector<quint8>* decode(const QString& hostPath);
    bool open();
    void openDevice();
    // Waits until the device is open (beginning to open it if nobody has yet).
    void ready() const;
    mutable std::thread opener_;
    mutable std::once_flag begun_, opened_;
    mutable std::atomic<bool> opening_{false};
    unsigned dev_ = 0;
    int bytesPerSecond_ = 0;
    int freq_ = 0;
    QHash<QString, Clip> cache_;
    std::vector<quint8> chime_;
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
    SdlAudio& sdlAudio() { return audio_; }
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
    void onProgramEnd() override;

  private:
    RealClock clock_;
    SdlAudio audio_;
    bool drainPosted_ = false;
    std::thread fontWarmup_;
    FirstPaint firstPaint_;
};

}  // namespace bs
