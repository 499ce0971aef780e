#pragma once
// One loudness for every recording of the install folder: a child hears a letter, a word, a
// praise and a note at the same level, whatever their peaks. The measure is that of a
// loudness meter without its ear weighting: the mean power of the recording's 100 ms
// blocks that carry sound, leaving out the pauses between words.

#include <optional>
#include <vector>

namespace demo {

// The level every recording is brought to, in dB of full scale, and the highest peak
// allowed on the way (a recording whose peaks stand far above its body stays quieter).
inline constexpr double kLoudnessDb = -20;
inline constexpr double kPeakCap = 0.89;

// The loudness of mono samples (-1..1) at `rate`; nullopt for silence.
std::optional<double> loudnessDb(const std::vector<float>& samples, int rate);
// Scales the samples to kLoudnessDb, their peak kept at or under kPeakCap; silence stays.
void levelLoudness(std::vector<float>& samples, int rate);

}  // namespace demo
