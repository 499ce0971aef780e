/*
 * Each play mode becomes one startSound call with its own flags, and the mode, path and outcome
 * are logged to the trace. The blocking modes then wait on awaitSilence before returning. Whether
 * a sound is playing is read from the audio output alone, so no flag kept here can disagree with
 * what actually plays.
 */
#include "shell/SoundChannel.h"

#include <algorithm>

#include "platform/Platform.h"

namespace bs {

namespace {
constexpr unsigned kIfFree = kSndFilename | kSndAsync | kSndNoStop;  // &H20011
constexpr unsigned kNow = kSndFilename | kSndAsync;                  // &H20001
constexpr unsigned kBlockingIfFree = kSndFilename | kSndNoStop;      // &H20010
constexpr unsigned kSync = kSndFilename;
}  // namespace

void SoundChannel::log(const char* mode, const QString& path, const char* result, bool missing) {
    QStringList f{"sound", mode, path, result};
    if (missing) f << "missing";
    p_.trace().log(f);
}

bool SoundChannel::busy() const {
    return p_.audio().busy();
}

bool SoundChannel::playIfFree(const QString& path) {
    const PlayResult r = p_.startSound(path, kIfFree);
    log("playIfFree", path, r.started ? "started" : "refused", r.missing);
    return r.started;
}

void SoundChannel::playWhenFree(const QString& path, const std::function<void()>& eachTry) {
    const double giveUp = p_.now() + kGiveUpSeconds;
    if (eachTry) eachTry();
    PlayResult r = p_.startSound(path, kIfFree);
    // Retries until the sound starts or the deadline passes; either way the outcome is logged, and
    // the caller goes on.
    while (!r.started && p_.now() < giveUp) {
        // Wait for exactly what the output says is left, then ask again.
        p_.blockFor(std::clamp(p_.audio().remaining(), 0.001, giveUp - p_.now()));
        if (eachTry) eachTry();
        r = p_.startSound(path, kIfFree);
    }
    log("playWhenFree", path, r.started ? "started" : "refused", r.missing);
}

void SoundChannel::playNow(const QString& path) {
    const PlayResult r = p_.startSound(path, kNow);
    log("playNow", path, r.started ? "started" : "refused", r.missing);
}

void SoundChannel::playBlockingIfFree(const QString& path) {
    const PlayResult r = p_.startSound(path, kBlockingIfFree);
    log("playBlockingIfFree", path, r.started ? "played" : "refused", r.missing);
    if (r.started) p_.awaitSilence();
}

void SoundChannel::cutSound() {
    // Played without the async flag so it replaces the current sound; the log says played whatever
    // startSound reported.
    const PlayResult r = p_.startSound(kBlank, kSync);
    log("cutSound", kBlank, "played", r.missing);
    p_.awaitSilence();
}

}  // namespace bs
