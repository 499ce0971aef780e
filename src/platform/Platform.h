#pragma once
// The narrow layer between the screens and the machine they run on. Everything the
// screens need from the operating system goes through here: the clock and blocking waits,
// window timers, the one WAV channel, starting programs and documents, ending the
// program, the screen size, message boxes and drive C:. Two implementations exist: the
// real one (Qt + SDL2) and a simulated one for tests that runs in virtual time.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "platform/DriveC.h"
#include "platform/EventGate.h"
#include "platform/SafeFile.h"
#include "platform/Trace.h"
#include "platform/Wav.h"

class QObject;
class QWidget;

namespace bs {

// PlaySound flag values, as the recordings are requested with them.
enum SoundFlags : unsigned {
    kSndSync = 0x0,
    kSndAsync = 0x1,
    kSndNoStop = 0x10,
    kSndFilename = 0x20000,
};

struct PlayResult {
    bool started = false;  // started (asynchronous) or played to its end (synchronous)
    bool missing = false;  // the file was missing or unreadable: the default chime played
};

// A recording opened to be played: its file opened once, through the checked reader (a
// regular file of at most kMaxRecordingBytes, opened without waiting), and its header
// read from that descriptor. Whatever plays it reads the sound from the same descriptor.
struct RecordingFile {
    ReadableFile file;
    WavHeader header;
    double seconds = 0;  // as the channel plays it (playableSeconds)
};

// Nothing when the file is missing, is no regular file, is too large, is no WAV or is a
// WAV the channel does not play: every output counts that as a missing recording.
std::optional<RecordingFile> openRecording(const QString& hostPath);

// Where recordings actually sound. "Busy" is the output's own account of what is left to
// play, never an event the (possibly blocked) UI thread would have to handle.
class AudioOut {
  public:
    virtual ~AudioOut() = default;
    // Replace whatever plays with the WAV at hostPath; an empty path or a file that
    // openRecording does not open plays the built-in chime. Returns false when the file
    // could not be read.
    virtual bool start(const QString& hostPath) = 0;
    virtual void stop() = 0;
    // Seconds of sound still to be played; 0 when the channel is free.
    virtual double remaining() const = 0;
    bool busy() const { return remaining() > 0; }
};

// A window timer: ticks are delivered through the event gate, so a tick that falls due
// while the program is blocked is held (once) and handled after the block.
class WindowTimer {
  public:
    virtual ~WindowTimer() = default;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
};

// A video area: plays a clip stretched to its rectangle, without controls. Its sound does
// not go through the WAV channel.
class MediaPlayer {
  public:
    virtual ~MediaPlayer() = default;
    // Placed in its design rectangle by the screen.
    virtual QWidget* widget() = 0;
    // False: the file is missing, unreadable or no clip.
    virtual bool open(const QString& hostPath) = 0;
    // Seconds: right after open() for an AVI whose header gives its frames, otherwise once
    // the player has found it out (while the clip loads or plays); -1 while not known.
    virtual double length() const = 0;
    // From the start. The first frame may come late (the media library still loading).
    virtual void play() = 0;
    virtual void stop() = 0;
    // Forget the file.
    virtual void close() = 0;
    virtual bool playing() const = 0;
    std::function<void()> onEnd;
    std::function<void(QString)> onError;
    // The clip played has shown its first frame: it is seen from here on, so its end is
    // counted from here.
    std::function<void()> onFirstFrame;
};

// The length in seconds an AVI file's main header gives (microseconds a frame times the
// frames); nothing when the file is no readable AVI.
std::optional<double> aviLength(const QString& hostPath);

// Thrown by endProgram(): nothing after it in a handler runs. The event gate catches it
// at the top of every handler.
struct ProgramEnded {};

class Platform {
  public:
    explicit Platform(DriveC drive, std::unique_ptr<Trace> trace);
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Monotonic seconds; the trace and all waits run on this clock.
    virtual double now() const = 0;
    // Block the program for the given seconds: no key, click or tick of the program is
    // handled meanwhile (the gate holds them); the window keeps painting.
    virtual void blockFor(double seconds) = 0;

    virtual AudioOut& audio() = 0;
    virtual std::unique_ptr<WindowTimer> makeTimer(QObject* owner,
                                                   std::function<void()> onTick) = 0;

    // Start a program file as a new process with no arguments; false if it cannot start.
    virtual bool startProgram(const QString& hostPath) = 0;
    // Hand a web address or a local document to the desktop's default program. False
    // only when the request cannot be made at all.
    virtual bool openExternal(const QString& target) = 0;
    virtual QSize screenSize() const = 0;
    virtual void messageBox(const QString& text) = 0;
    // The title of message boxes: the running program's window caption.
    void setMessageTitle(const QString& t) { messageTitle_ = t; }
    const QString& messageTitle() const { return messageTitle_; }
    // Ends the program at once: traces "end", then throws ProgramEnded.
    [[noreturn]] void endProgram();
    virtual void setCurrentFolder(const QString& hostPath) = 0;

    // A video player whose widget is a child of parent.
    virtual std::unique_ptr<MediaPlayer> makePlayer(QWidget* parent) = 0;

    // The user's settings store, per program (app), section and key; "" when not set.
    virtual QString setting(const QString& app, const QString& section, const QString& key) = 0;
    virtual void saveSetting(const QString& app, const QString& section, const QString& key,
                             const QString& value) = 0;
    // Bytes free for the user on the volume holding hostPath; -1 when it cannot be told.
    virtual qint64 freeBytes(const QString& hostPath) = 0;
    // Root paths of the mounted volumes.
    virtual QStringList volumes() = 0;
    // Minimise a window (it stays loaded).
    virtual void minimise(QWidget* window) = 0;

    // A program that has ended handles nothing more.
    bool ended() const { return ended_; }

    DriveC& drive() { return drive_; }
    const DriveC& drive() const { return drive_; }
    Trace& trace() { return *trace_; }
    EventGate& gate() { return gate_; }

    // PlaySound semantics on the one channel, in two halves so the caller can record the
    // outcome before a synchronous recording plays out: startSound refuses (kSndNoStop on a
    // busy channel) or replaces the sound playing; awaitSilence blocks until the output has
    // nothing left to play.
    PlayResult startSound(const QString& winPath, unsigned flags);
    void awaitSilence();

    // Work that makes later screens quicker (painting their pictures ahead): the real
    // platform runs it once the first window has painted; the simulated one never does,
    // so tests run as they always did.
    virtual void whenSettled(std::function<void()> work) { Q_UNUSED(work); }

    // Called by endProgram before it throws; the real platform leaves the process here.
    virtual void onProgramEnd() {}

  protected:
    DriveC drive_;
    std::unique_ptr<Trace> trace_;
    EventGate gate_;
    bool ended_ = false;
    QString messageTitle_ = QStringLiteral("Brainsprout v2.19");
};

}  // namespace bs
