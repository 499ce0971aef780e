#include "platform/RealMediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLibrary>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

#include "platform/Trace.h"
#include "platform/VideoModule.h"

namespace bs {

namespace {
// Between two steps of making the player machinery ready: time for a key or a tick.
constexpr int kWarmStepGapMs = 20;
// From a player's area being made to its player being made, when the stack is ready.
constexpr int kMakeAheadMs = 400;
}  // namespace

VideoModuleLoad loadVideoModule(const QStringList& folders, const QString& fileName) {
    QStringList tried;
    for (const QString& dir : folders) {
        const QString path = QDir(dir).filePath(fileName);
        if (!QFileInfo::exists(path)) {
            tried << path + ": not there";
            continue;
        }
        QLibrary lib(path);
        using Entry = const VideoModule* (*)();
        const auto entry = reinterpret_cast<Entry>(lib.resolve("bsVideoModule"));
        if (!entry) {
            // Not loadable, or a module of an older build without the versioned entry.
            tried << (lib.isLoaded() ? path + ": not a video module of this program"
                                     : lib.errorString());
            lib.unload();
            continue;
        }
        const VideoModule* module = entry();
        if (!module || module->version != kVideoModuleVersion) {
            tried << QStringLiteral("%1: a video module of version %2, this program needs %3")
                         .arg(path)
                         .arg(module ? module->version : 0)
                         .arg(kVideoModuleVersion);
            lib.unload();
            continue;
        }
        return {module, {}};  // the module stays loaded for the rest of the run
    }
    if (tried.isEmpty()) tried << QStringLiteral("no folder to look in");
    return {nullptr, QStringLiteral("no video module %1 (%2)").arg(fileName, tried.join("; "))};
}

// ---- the stack ---------------------------------------------------------------------------

VideoStack::VideoStack(QStringList folders, QString fileName)
    : folders_(std::move(folders)), fileName_(std::move(fileName)) {}

VideoStack::~VideoStack() {
    if (thread_.joinable()) thread_.join();
}

VideoStack& VideoStack::shared() {
    static VideoStack stack(
        {QCoreApplication::applicationDirPath(), QStringLiteral(BS_VIDEO_MODULE_DIR)},
        QStringLiteral(BS_VIDEO_MODULE));
    return stack;
}

void VideoStack::prepare(const QString& sampleHostPath, Trace* trace) {
    if (state_ != State::Idle) return;
    state_ = State::Preparing;
    trace_ = trace;
    if (trace_) trace_->log({"video-stack", "preparing"});
    // The sample goes through the same checked open as every clip; the helper decodes
    // the file this descriptor holds.
    ReadableFile sample;
    if (!sampleHostPath.isEmpty()) sample = ReadableFile(sampleHostPath, kMaxVideoBytes);
    thread_ = std::thread(
        [this, folders = folders_, fileName = fileName_, sample = std::move(sample)]() mutable {
            QElapsedTimer clock;
            clock.start();
            VideoModuleLoad load = loadVideoModule(folders, fileName);
            if (load.module) {
                const QByteArray url =
                    sample.ok()
                        ? QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(sample.fd()))
                              .toEncoded()
                        : QByteArray();
                load.module->prepare(sample.ok() ? url.constData() : nullptr);
            }
            const double seconds = double(clock.nsecsElapsed()) / 1e9;
            QMetaObject::invokeMethod(
                &home_, [this, load = std::move(load), seconds] { settle(load, seconds); },
                Qt::QueuedConnection);
        });
}

void VideoStack::settle(VideoModuleLoad load, double seconds) {
    if (thread_.joinable()) thread_.join();
    prepareSeconds_ = seconds;
    if (!load.module) {
        why_ = load.why;
        state_ = State::Failed;
        if (trace_) trace_->log({"video-stack", "failed", why_});
        return settled();
    }
    module_ = load.module;
    warm(0);
}

void VideoStack::warm(int step) {
    // The rest is the toolkit's, on this thread, in short steps with the program's own
    // events between them.
    QElapsedTimer clock;
    clock.start();
    const bool more = module_->warm(step);
    warmSeconds_ = std::max(warmSeconds_, double(clock.nsecsElapsed()) / 1e9);
    if (more) {
        QTimer::singleShot(kWarmStepGapMs, &home_, [this, step] { warm(step + 1); });
        return;
    }
    state_ = State::Ready;
    if (trace_)
        trace_->log({"video-stack", "ready", QString::number(prepareSeconds_, 'f', 3),
                     QString::number(warmSeconds_, 'f', 3)});
    settled();
}

void VideoStack::settled() {
    for (auto& [context, work] : std::exchange(waiting_, {}))
        if (context) work();
}

MediaPlayer* VideoStack::makePlayer(QWidget* area) const {
    return module_ ? module_->makePlayer(area) : nullptr;
}

void VideoStack::whenSettled(QObject* context, std::function<void()> work) {
    if (state_ == State::Ready || state_ == State::Failed)
        work();
    else
        waiting_.emplace_back(context, std::move(work));
}

void VideoStack::tellSkipped(const QString& clip, Trace* trace) {
    if (told_) return;
    told_ = true;
    std::fprintf(stderr, "Brainsprout cannot play videos (%s is skipped): %s\n",
                 qPrintable(QDir::toNativeSeparators(clip)), qPrintable(why_));
    if (trace) trace->log({"video-skipped", clip, why_});
}

// ---- the player --------------------------------------------------------------------------

RealMediaPlayer::RealMediaPlayer(QWidget* parent, Trace* trace, VideoStack* stack)
    : area_(new QWidget(parent)), trace_(trace), stack_(stack ? *stack : VideoStack::shared()) {
    // The player of the area is made a moment after the area (its screen is painted by
    // then), once the stack is ready: the screen's first clip then starts like its next.
    stack_.whenSettled(&guard_,
                       [this] { QTimer::singleShot(kMakeAheadMs, &guard_, [this] { player(); }); });
}

RealMediaPlayer::~RealMediaPlayer() {
    // The player takes the area down itself, once its pipeline can be without a wait.
    if (player_) {
        player_.reset();
    } else if (area_) {
        area_->hide();
        area_->deleteLater();
    }
}

MediaPlayer* RealMediaPlayer::player() {
    if (player_ || !area_ || !stack_.ready()) return player_.get();
    player_.reset(stack_.makePlayer(area_));
    if (!player_) return nullptr;
    player_->onEnd = [this] {
        if (onEnd) onEnd();
    };
    player_->onError = [this](const QString& text) {
        if (onError) onError(text);
    };
    player_->onFirstFrame = [this] {
        if (trace_) trace_->log({"video-frame", clip_});
        if (onFirstFrame) onFirstFrame();
    };
    return player_.get();
}

QWidget* RealMediaPlayer::widget() {
    return area_;
}

QString RealMediaPlayer::checkedPath() const {
    // The descriptor's own name: the player opens the very file that was checked, even
    // if another has taken its name since.
    return QStringLiteral("/proc/self/fd/%1").arg(file_.fd());
}

bool RealMediaPlayer::open(const QString& hostPath) {
    close();
    if (!area_) return false;
    stack_.prepare({}, trace_);
    if (stack_.failed()) {
        stack_.tellSkipped(hostPath, trace_);
        return false;
    }
    ReadableFile file(hostPath, kMaxVideoBytes);
    if (!file.ok()) return false;
    file_ = std::move(file);
    clip_ = hostPath;
    headerLength_ = aviLength(checkedPath()).value_or(-1);
    if (trace_) trace_->log({"video-open", hostPath});
    if (MediaPlayer* p = player()) return p->open(checkedPath());
    // Not ready yet: the clip goes to the player once it is, and starts late.
    pending_ = true;
    stack_.whenSettled(&guard_, [this] { stackSettled(); });
    return true;
}

void RealMediaPlayer::stackSettled() {
    if (!pending_) return;
    pending_ = false;
    MediaPlayer* p = player();
    if (!p || !p->open(checkedPath())) {
        const bool wasPlaying = std::exchange(playPending_, false);
        if (!p) stack_.tellSkipped(clip_, trace_);
        if (wasPlaying && onError)
            onError(p ? QStringLiteral("the clip cannot be opened") : stack_.why());
        return;
    }
    if (std::exchange(playPending_, false)) p->play();
}

double RealMediaPlayer::length() const {
    // A header without a frame count (written where the writer could not seek back) tells
    // nothing; nor does another container's: the player finds the length as it loads.
    if (headerLength_ > 0) return headerLength_;
    return player_ && !pending_ ? player_->length() : -1;
}

void RealMediaPlayer::play() {
    if (!file_.ok()) return;
    if (trace_) trace_->log({"video-play", clip_});
    if (pending_)
        playPending_ = true;
    else if (player_)
        player_->play();
}

void RealMediaPlayer::stop() {
    playPending_ = false;
    if (player_) player_->stop();
}

void RealMediaPlayer::close() {
    headerLength_ = -1;
    pending_ = playPending_ = false;
    if (player_ && file_.ok()) player_->close();
    file_ = ReadableFile();
    clip_.clear();
}

bool RealMediaPlayer::playing() const {
    return playPending_ || (player_ && player_->playing());
}

}  // namespace bs
