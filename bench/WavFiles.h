#pragma once
// The benches' WAV files, through the program's own reader and writer (kept out of the
// benches that include the X11 headers, which clash with Qt's).

#include <string>

namespace bench {

// A 16-bit mono PCM WAV of a decaying tone: what the speech recordings look like to the
// audio path (espeak-ng writes 22050 Hz mono).
bool writeToneWav(const std::string& path, double seconds, double hz, int rate = 22050);

// Seconds a 16-bit PCM WAV starts with before a sample louder than `loud` (0 for any other
// file).
double leadSilence(const std::string& path, int loud);

}  // namespace bench
