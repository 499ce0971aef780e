#pragma once
// Sound as numbers: reading and writing the install folder's WAV files (16-bit PCM, mono,
// 22050 Hz, what espeak-ng gives), trimming, mixing, and the instruments the tool plays
// itself (piano, plucked strings, brass, pops).

#include <QString>
#include <optional>
#include <vector>

namespace demo {

inline constexpr int kRate = 22050;

struct Pcm {
    std::vector<float> s;  // -1..1
    double seconds() const { return double(s.size()) / kRate; }
};

// A PCM WAV of 8 or 16 bits, any channels (mixed down) at kRate; nullopt otherwise. A data
// size larger than the file (a stream's header) reads what there is.
std::optional<Pcm> readWav(const QString& path);
std::optional<Pcm> parseWav(const QByteArray& bytes);
// Writes 16-bit mono PCM beside the target and renames it into place.
bool writeWav(const QString& path, const Pcm& pcm);

// Cuts the silence before and after the sound (quieter than thresholdDb below its peak),
// keeping `head` and `tail` seconds of lead-in and release.
Pcm trimSilence(const Pcm& in, double thresholdDb = -40, double head = 0.01, double tail = 0.04);
// Scales the peak to `peak`.
void normalize(Pcm& p, double peak = 0.89);
// Linear fade-in and fade-out over the given seconds.
void fade(Pcm& p, double in, double out);
// Adds src (times gain) into dst from `at` seconds on, growing dst as needed.
void mixInto(Pcm& dst, const Pcm& src, double at, double gain = 1.0);
Pcm silence(double seconds);

// The median pitch of the voiced parts, in Hz; nullopt when nothing is voiced.
std::optional<double> medianPitch(const Pcm& p);

// A piano-like note: a struck string's decaying harmonics, lasting `seconds`.
Pcm piano(double hz, double seconds);
// A plucked string (Karplus-Strong) ringing for `seconds`.
Pcm pluck(double hz, double seconds, double brightness = 0.5);
// A bent, wobbling pluck: "low", "high" or "double".
Pcm twang(const QString& which);
// A cork-like pop.
Pcm pop();
// A harp sweep up a major chord.
Pcm harp();
// Four brass notes rising to a held one.
Pcm fanfare();

}  // namespace demo
