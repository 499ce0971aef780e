#include "platform/Platform.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace bs {

Platform::Platform(DriveC drive, std::unique_ptr<Trace> trace)
    : drive_(std::move(drive)), trace_(std::move(trace)) {}

Platform::~Platform() = default;

void Platform::endProgram() {
    trace_->log({"end"});
    ended_ = true;
    gate_.markEnded();
    onProgramEnd();
    throw ProgramEnded{};
}

PlayResult Platform::startSound(const QString& winPath, unsigned flags) {
    if ((flags & kSndNoStop) && audio().busy()) return {false, false};
    // An empty path names no file (a word with no recording): the chime, and no look at
    // the drive. A recording of the user's own (the create-words screen's preview) is
    // named by its host path; everything else by its path on drive C.
    const auto host = winPath.isEmpty()         ? std::nullopt
                      : winPath.startsWith('/') ? std::optional(winPath)
                                                : drive_.resolve(winPath);
    const bool read = audio().start(host.value_or(QString()));
    return {true, !read};
}

std::optional<double> aviLength(const QString& hostPath) {
    // "RIFF" size "AVI " "LIST" size "hdrl" "avih" size, then the main header whose first
    // field is the microseconds a frame and whose fifth is the total frames.
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray h = f.read(56);
    if (h.size() < 56 || !h.startsWith("RIFF") || h.mid(8, 4) != "AVI " || h.mid(12, 4) != "LIST" ||
        h.mid(20, 4) != "hdrl" || h.mid(24, 4) != "avih")
        return std::nullopt;
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(h.constData() + at); };
    const quint32 usPerFrame = u32(32);
    const quint32 frames = u32(48);
    return double(usPerFrame) * double(frames) / 1e6;
}

void Platform::awaitSilence() {
    for (double rem = audio().remaining(); rem > 0; rem = audio().remaining())
        blockFor(std::max(rem, 0.001));
}

}  // namespace bs
