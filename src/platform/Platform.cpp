#include "platform/Platform.h"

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
    // the drive.
    const auto host = winPath.isEmpty() ? std::nullopt : drive_.resolve(winPath);
    const bool read = audio().start(host.value_or(QString()));
    return {true, !read};
}

void Platform::awaitSilence() {
    for (double rem = audio().remaining(); rem > 0; rem = audio().remaining())
        blockFor(std::max(rem, 0.001));
}

}  // namespace bs
