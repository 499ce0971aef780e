#pragma once
// What the program needs to know of a WAV file without playing it: its true length.

#include <QString>
#include <optional>

namespace bs {

// Seconds of sound in the PCM WAV at hostPath, from its header (data size / byte rate);
// nullopt when the file is missing or is not a readable WAV.
std::optional<double> wavSeconds(const QString& hostPath);

// The length of the built-in chime played in place of a missing recording.
inline constexpr double kChimeSeconds = 0.25;

}  // namespace bs
