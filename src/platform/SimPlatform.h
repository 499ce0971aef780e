#pragma once
// The platform for tests: a virtual monotonic clock, window timers that fire in virtual
// time, sounds that "play" for their WAV's true length, input events injected at virtual
// times, and program starts, documents and message boxes that are only recorded. A test of
// a six-second wait takes microseconds.

#include <QSet>
#include <QSize>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

#include "platform/Platform.h"

namespace bs {

class SimPlatform;

class SimAudio final : public AudioOut {
  public:
    explicit SimAudio(SimPlatform& sim) : sim_(sim) {}
    bool start(const QString& hostPath) override;
    void stop() override;
    double remaining() const override;

    // Host paths of the recordings started, in order.
    QStringList started;

  private:
    SimPlatform& sim_;
    double endsAt_ = 0;
};

class SimPlatform final : public Platform {
  public:
    // root: the temp folder that is drive C:; programDir: where program files "live".
    SimPlatform(QString root, QString programDir, double startTime = 0.0);
    ~SimPlatform() override;

    double now() const override { return now_; }
    void blockFor(double seconds) override;
    AudioOut& audio() override { return audio_; }
    SimAudio& simAudio() { return audio_; }
    std::unique_ptr<WindowTimer> makeTimer(QObject* owner, std::function<void()> onTick) override;
    bool startProgram(const QString& hostPath) override;
    bool openExternal(const QString& target) override;
    QSize screenSize() const override { return screen_; }
    void messageBox(const QString& text) override { messages.push_back(text); }
    void setCurrentFolder(const QString& hostPath) override { currentFolder = hostPath; }
    std::unique_ptr<MediaPlayer> makePlayer(QWidget* parent) override;
    QString setting(const QString& app, const QString& section, const QString& key) override;
    void saveSetting(const QString& app, const QString& section, const QString& key,
                     const QString& value) override;
    qint64 freeBytes(const QString& hostPath) override;
    QStringList volumes() override { return mountedVolumes; }
    void minimise(QWidget* window) override;

    void setScreenSize(QSize s) { screen_ = s; }

    // Run an action (a key press, a click) at virtual time t, as the window system would
    // deliver it: through the gate, after whatever the program is busy with.
    void at(double t, std::function<void()> action);
    // Advance virtual time to t (or by d), firing timers and injected actions in order.
    void runUntil(double t);
    void runFor(double d) { runUntil(now_ + d); }

    // What the program asked of the machine.
    QStringList programsStarted;  // host paths
    QStringList opened;           // web addresses and documents
    QStringList messages;         // message box texts
    QString currentFolder;
    QSet<QString> unstartable;      // host paths whose start fails
    bool shellUnavailable = false;  // every openExternal fails
    // What the video players were asked, in order: "open <path>" (with " failed" when it
    // was no clip), "play <path>", "end <path>", "error <path>", "stop <path>", "close <path>".
    QStringList mediaLog;
    // Clips (host paths) that open but fail when played: "error <path>" and onError.
    QSet<QString> unplayableClips;
    // Clips (host paths) whose length no AVI header gives (another container, or a
    // header written without its frame count): they open, and the player reports their
    // length, as given here, once they have started playing.
    std::map<QString, double> playerLengths;
    // Seconds from play() to a clip's first frame, as a player whose media library is still
    // loading starts late; the clip then plays its whole length from that frame.
    double clipStartDelay = 0;
    // The settings store: "app/section/key" to value.
    std::map<QString, QString> settings;
    qint64 freeSpace = qint64(1) << 32;     // bytes free on every volume
    std::map<QString, qint64> freeSpaceOf;  // per host path, before freeSpace
    QStringList mountedVolumes{QStringLiteral("/")};
    QStringList minimised;  // titles of the windows minimised

  private:
    friend class SimTimer;
    struct Scheduled {
        double time;
        std::function<void()> action;
    };
    // The earliest pending event no later than limit; fires it. False when there is none.
    bool fireNextUntil(double limit);

    double now_;
    double limit_;
    QSize screen_{1280, 1024};
    SimAudio audio_;
    std::multimap<double, std::function<void()>> scheduled_;
    std::set<class SimTimer*> timers_;
    unsigned long nextTimerOrder_ = 0;
};

}  // namespace bs
