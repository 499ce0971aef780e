#include "platform/Platform.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

#include "platform/SafeFile.h"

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
    auto host = winPath.isEmpty()         ? std::nullopt
                : winPath.startsWith('/') ? std::optional(winPath)
                                          : drive_.resolve(winPath);
    // The output opens the file itself, once (openRecording): a pipe, a device, a file of
    // gigabytes or a header that lies counts as missing there.
    const bool read = audio().start(host.value_or(QString()));
    return {true, !read};
}

std::optional<RecordingFile> openRecording(const QString& hostPath) {
    RecordingFile r{ReadableFile(hostPath, kMaxRecordingBytes), {}, 0};
    if (!r.file.ok()) return std::nullopt;
    QFile in;
    if (!in.open(r.file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    const std::optional<WavHeader> h = readWavHeader(in);
    const std::optional<double> seconds = h ? playableSeconds(*h) : std::nullopt;
    if (!seconds) return std::nullopt;
    r.header = *h;
    r.seconds = *seconds;
    return r;
}

std::optional<double> aviLength(const QString& hostPath) {
    // "RIFF" size "AVI " "LIST" size "hdrl" "avih" size, then the main header whose first
    // field is the microseconds a frame and whose fifth is the total frames.
    const QByteArray h = readHead(hostPath, 56).bytes;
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
