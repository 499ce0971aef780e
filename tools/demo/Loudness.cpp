#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Blocks of 100 ms, each starting 50 ms after the last; a recording shorter than one block
// is one block.
std::vector<double> blockPowers(const std::vector<float>& s, int rate) {
    const size_t block = std::max<size_t>(1, size_t(rate) / 10);
    const size_t step = std::max<size_t>(1, block / 2);
    std::vector<double> out;
    for (size_t from = 0; from == 0 || from + block <= s.size(); from += step) {
        const size_t to = std::min(s.size(), from + block);
        if (to <= from) break;
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += double(s[i]) * double(s[i]);
        out.push_back(sum / double(to - from));
    }
    return out;
}

double toDb(double power) {
    return 10 * std::log10(power);
}

}  // namespace

std::optional<double> loudnessDb(const std::vector<float>& samples, int rate) {
    // Blocks below -70 dB are silence; of the rest, those 10 dB under their mean are the
    // pauses and breaths, and the loudness is the mean of what remains.
    const std::vector<double> blocks = blockPowers(samples, rate);
    const double silent = std::pow(10.0, -70.0 / 10);
    double sum = 0;
    int n = 0;
    for (double p : blocks) {
        if (p <= silent) continue;
        sum += p;
        ++n;
    }
    if (n == 0) return std::nullopt;
    const double gate = sum / n * std::pow(10.0, -10.0 / 10);
    double kept = 0;
    int m = 0;
    for (double p : blocks) {
        if (p <= silent || p < gate) continue;
        kept += p;
        ++m;
    }
    return toDb(kept / m);
}

void levelLoudness(std::vector<float>& samples, int rate) {
    const auto loudness = loudnessDb(samples, rate);
    if (!loudness) return;
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    const double gain =
        std::min(std::pow(10.0, (kLoudnessDb - *loudness) / 20), kPeakCap / double(peak));
    for (float& v : samples) v = float(v * gain);
}

}  // namespace demo
