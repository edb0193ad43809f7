/*
 * Checks the static TreadmoorAudioProcessor::computePedalGain, which turns pedal position, the
 * reverse switch, heel and toe levels in dB, and the curve shape into a linear gain. Each case
 * names one rule and gives the expected gain with its tolerance, and the case names become the
 * test names.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto inf = std::numeric_limits<float>::infinity();
// The layout's defaults, which make the curve y = x, so gains between heel and toe are plain
// interpolations of the pedal.
constexpr float defaultTaper = -0.34f, defaultFocus = 0.34f;

struct GainCase
{
    const char* name;
    float pedal, invert, heelDb, toeDb, taper, focus;
    float expected;
    // Zero means the gain must equal expected exactly; otherwise it is the allowed absolute error.
    float tolerance;
};

// Prints the case name so that a failure names the rule.
void PrintTo (const GainCase& c, std::ostream* stream) { *stream << c.name; }

class GainLaw : public testing::TestWithParam<GainCase> {};

TEST_P (GainLaw, GivesTheLinearGain)
{
    const auto& c = GetParam();
    // Traced cases: heel -6 dB is 10^(-6/20) ≈ 0.501187, and at half pedal with toe 0 dB the gain
    // is (0.501187 + 1) / 2 ≈ 0.7505935, a midpoint of amplitudes, not of decibels. Pedal 1.5
    // clamps to the toe, so toe -12 dB gives 0.2511886. Levels of +40 and +13 dB both give
    // 3.981072, the +12 dB ceiling. A heel at -95.9 dB still gives about 1.603e-5, while -96 dB
    // gives exactly 0.
    const auto gain = TreadmoorAudioProcessor::computePedalGain (c.pedal, c.invert, c.heelDb, c.toeDb, c.taper, c.focus);

    // Exact checks are used for limit results, namely 0, 1 and the +12 dB ceiling.
    if (c.tolerance == 0.0f)
        EXPECT_EQ (gain, c.expected);
    else
        EXPECT_NEAR (gain, c.expected, c.tolerance);
}

// A tolerance of 0 asks for the exact value.
INSTANTIATE_TEST_SUITE_P (Processor, GainLaw, testing::Values (
    GainCase { "HalfPedalIsHalfGain",          0.5f,  0.0f, -96.0f, 0.0f,  defaultTaper, defaultFocus, 0.5f,      3.0e-7f },
    GainCase { "ToeIsUnity",                   1.0f,  0.0f, -96.0f, 0.0f,  defaultTaper, defaultFocus, 1.0f,      0.0f },
    GainCase { "HeelAtFloorIsSilence",         0.0f,  0.0f, -96.0f, 0.0f,  defaultTaper, defaultFocus, 0.0f,      0.0f },
    GainCase { "HeelMinus6",                   0.0f,  0.0f, -6.0f,  0.0f,  defaultTaper, defaultFocus, 0.501187f, 1.0e-6f },
    GainCase { "ToePlus12",                    1.0f,  0.0f, 0.0f,   12.0f, defaultTaper, defaultFocus, 3.981072f, 0.0f },
    GainCase { "ReverseQuarter",               0.25f, 1.0f, -96.0f, 0.0f,  defaultTaper, defaultFocus, 0.75f,     3.0e-7f },
    GainCase { "LinearAmplitudeNotDecibels",   0.5f,  0.0f, -6.0f,  0.0f,  defaultTaper, defaultFocus, 0.7505935f, 1.0e-6f },
    GainCase { "HeelAboveToe",                 1.0f,  0.0f, 0.0f,   -24.0f, defaultTaper, defaultFocus, 0.0630957f, 1.0e-6f },
    GainCase { "ShapedCurve",                  0.5f,  0.0f, -96.0f, 0.0f,  1.0f,         1.0f,         0.875f,    1.0e-6f },
    GainCase { "PedalAboveRange",              1.5f,  0.0f, -6.0f,  -12.0f, defaultTaper, defaultFocus, 0.2511886f, 1.0e-6f },
    GainCase { "PedalBelowRange",              -0.5f, 0.0f, -6.0f,  -12.0f, defaultTaper, defaultFocus, 0.501187f, 1.0e-6f },
    GainCase { "LevelsBelowFloor",             1.0f,  0.0f, -200.0f, -120.0f, defaultTaper, defaultFocus, 0.0f,   0.0f },
    GainCase { "LevelsAboveCeiling",           0.3f,  0.0f, 40.0f,  13.0f, defaultTaper, defaultFocus, 3.981072f, 0.0f },
    GainCase { "JustAboveFloorIsNotSilence",   0.0f,  0.0f, -95.9f, 0.0f,  defaultTaper, defaultFocus, 1.603e-5f, 1.0e-8f },
    GainCase { "NaNPedalActsAsHeel",           nan,   0.0f, -6.0f,  0.0f,  defaultTaper, defaultFocus, 0.501187f, 1.0e-6f },
    GainCase { "NaNInvertDoesNotReverse",      0.0f,  nan,  -96.0f, 0.0f,  defaultTaper, defaultFocus, 0.0f,      0.0f },
    GainCase { "NaNHeelIsSilentHeel",          0.5f,  0.0f, nan,    0.0f,  defaultTaper, defaultFocus, 0.5f,      3.0e-7f },
    GainCase { "InfiniteToeIsCeiling",         1.0f,  0.0f, -96.0f, inf,   defaultTaper, defaultFocus, 3.981072f, 0.0f },
    GainCase { "MinusInfiniteHeelIsFloor",     0.0f,  0.0f, -inf,   0.0f,  defaultTaper, defaultFocus, 0.0f,      0.0f },
    GainCase { "NaNShapeUsesZeroHeight",       0.5f,  0.0f, -96.0f, 0.0f,  nan,          defaultFocus, 0.37625f,  1.0e-6f }),
    [] (const auto& info) { return std::string (info.param.name); });
}
