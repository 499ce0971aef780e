// The install folder's recordings at one loudness: what a loudness meter reads of them after
// levelling, whatever their peaks and pauses.
#include <gtest/gtest.h>

#include <cmath>

#include "Loudness.h"

namespace demo {
namespace {

constexpr int kRate = 22050;

std::vector<float> tone(double seconds, double amplitude, double hz = 440) {
    std::vector<float> s(size_t(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(amplitude * std::sin(2 * M_PI * hz * double(i) / kRate));
    return s;
}

std::vector<float> then(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

struct Case {
    const char* name;
    std::vector<float> samples;
};

class Levelled : public ::testing::TestWithParam<Case> {};

TEST_P(Levelled, ReadsTheCommonLoudnessWithItsPeakUnderTheCap) {
    std::vector<float> s = GetParam().samples;
    levelLoudness(s, kRate);
    const auto loudness = loudnessDb(s, kRate);
    ASSERT_TRUE(loudness.has_value());
    EXPECT_NEAR(*loudness, kLoudnessDb, 0.3);
    EXPECT_LE(peakOf(s), kPeakCap + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Loudness, Levelled,
    ::testing::Values(
        // Peaks alike, loudness far apart: a steady vowel and a word that is mostly a soft
        // sound with one loud moment.
        Case{"SteadyTone", tone(0.8, 0.89)},
        Case{"SoftWithALoudMoment", then(tone(0.6, 0.1), tone(0.1, 0.89))},
        // A short word between long pauses is as loud as the word, not as its pauses.
        Case{"ShortWordBetweenPauses",
             then(then(std::vector<float>(kRate), tone(0.25, 0.3)), std::vector<float>(kRate))},
        // Quieter than a single block.
        Case{"ShorterThanABlock", tone(0.06, 0.05)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Loudness, APeakFarAboveItsBodyKeepsTheCapAndSilenceStaysSilent) {
    std::vector<float> clicked = tone(1.0, 0.01);
    clicked[1000] = 1.0f;
    levelLoudness(clicked, kRate);
    EXPECT_FLOAT_EQ(peakOf(clicked), float(kPeakCap));
    EXPECT_LT(*loudnessDb(clicked, kRate), kLoudnessDb - 3);

    std::vector<float> quiet(kRate / 10);
    levelLoudness(quiet, kRate);
    EXPECT_EQ(peakOf(quiet), 0.0f);
    EXPECT_FALSE(loudnessDb(quiet, kRate).has_value());
}

}  // namespace
}  // namespace demo
