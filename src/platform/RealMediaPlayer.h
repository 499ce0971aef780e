#pragma once
// The video area of the running program. The player itself (Qt Multimedia, GStreamer) is a
// module, made ready on a helper thread once the first window is on the screen (the media
// library takes a second or more to start, several on a new user's first run), so neither
// the start of the program nor a key waits for it. A clip asked for before then opens at
// once and starts when the player is ready: its first frame comes late.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/SafeFile.h"

namespace bs {

struct VideoModule;
class Trace;

// What loading the video module came to.
struct VideoModuleLoad {
    const VideoModule* module = nullptr;  // null: it cannot be used
    QString why;                          // with no module: every place tried and why
};

// Loads the module named fileName from the first of the folders that has one, and checks
// that it is of this program's version. Safe on any thread.
VideoModuleLoad loadVideoModule(const QStringList& folders, const QString& fileName);

// The video module and the media stack behind it, made ready once for the whole program.
class VideoStack {
  public:
    // Where the module is looked for: beside the program, then where the build put it.
    VideoStack(QStringList folders, QString fileName);
    ~VideoStack();
    VideoStack(const VideoStack&) = delete;
    VideoStack& operator=(const VideoStack&) = delete;

    // The program's own.
    static VideoStack& shared();

    // Begins making it ready on a helper thread (once; later calls do nothing). The
    // sample clip, when it opens, is decoded once there so that its decoders are loaded.
    // Events go to the trace, when given.
    void prepare(const QString& sampleHostPath = {}, Trace* trace = nullptr);
    bool ready() const { return state_ == State::Ready; }
    bool failed() const { return state_ == State::Failed; }
    // Why the module cannot be used (when failed()).
    const QString& why() const { return why_; }
    // A player for the area; only when ready().
    MediaPlayer* makePlayer(QWidget* area) const;
    // Runs work on the program's thread once the stack is ready or has failed (at once
    // when it is so already); nothing when context has gone by then.
    void whenSettled(QObject* context, std::function<void()> work);
    // A clip cannot be played since the stack failed: said once in the run, on the error
    // output and in the trace, naming the first such clip and why.
    void tellSkipped(const QString& clip, Trace* trace);

  private:
    enum class State { Idle, Preparing, Ready, Failed };
    void settle(VideoModuleLoad load, double seconds);
    void warm(int step);
    void settled();

    QStringList folders_;
    QString fileName_;
    State state_ = State::Idle;
    const VideoModule* module_ = nullptr;
    QString why_;
    bool told_ = false;
    double prepareSeconds_ = 0, warmSeconds_ = 0;
    Trace* trace_ = nullptr;
    std::thread thread_;
    QObject home_;  // what the helper thread hands back runs here, on the program's thread
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

class RealMediaPlayer final : public MediaPlayer {
  public:
    // trace: where a clip's request, first frame and a missing module are told (none when
    // null); stack: the video stack it plays with (the program's own by default).
    explicit RealMediaPlayer(QWidget* parent, Trace* trace = nullptr, VideoStack* stack = nullptr);
    ~RealMediaPlayer() override;
    QWidget* widget() override;
    // Opens the file through the one reader, with a size limit: a missing file, a FIFO or
    // device, or a file over the limit is no clip, and nothing waits for it. The file
    // stays open until the clip is closed, and the player plays what was checked.
    bool open(const QString& hostPath) override;
    double length() const override;
    void play() override;
    void stop() override;
    void close() override;
    bool playing() const override;

  private:
    // The player, made once the stack is ready; null before and when it cannot be had.
    MediaPlayer* player();
    // The stack is ready (or failed): a clip opened meanwhile goes to the player now.
    void stackSettled();
    QString checkedPath() const;

    QObject guard_;  // what waits for the stack or a moment goes with this player
    QPointer<QWidget> area_;
    Trace* trace_;
    VideoStack& stack_;
    std::unique_ptr<MediaPlayer> player_;
    ReadableFile file_;  // the clip open, held while it plays
    QString clip_;       // its path, as asked for
    double headerLength_ = -1;
    bool pending_ = false;      // opened before the stack was ready
    bool playPending_ = false;  // and asked to play
};

}  // namespace bs
