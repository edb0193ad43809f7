/*
 * Drives the hosted instance with DC through processDc and compares the output with gains worked
 * out from the parameters' normalised ranges. Each table case starts from silence, so each one
 * also shows that the ramp's first sample is still below its target. The other two tests check the
 * exact zero at the floor and a one-channel instance.
 */
#include "HostedTreadmoor.h"
#include "ParameterIDs.h"

// The gain a host gets out of the plug-in for parameters it automates: DC 1.0 in, so every output
// sample is the gain, which must settle on the gain law's value once the 20 ms ramp is over.
namespace
{
struct GainCase
{
    const char* description;
    std::vector<std::pair<const char*, float>> normalisedValues;
    float expectedGain;
};

// Normalised values are what a host sets. Heel spans -96..0 dB, so 0.9375 is -96 + 0.9375 × 96 =
// -6 dB, a gain of 10^(-6/20) ≈ 0.501187. Toe spans -24..+12 dB, so 1.0 is +12 dB, about 3.981072.
const GainCase gainCases[] {
    { "default curve, pedal at half travel",  { { ParameterIDs::pedal, 0.5f } },                                              0.5f },
    { "toe",                                  { { ParameterIDs::pedal, 1.0f }, { ParameterIDs::heelDb, 0.0f } },                          1.0f },
    { "reverse on, pedal at a quarter",       { { ParameterIDs::pedal, 0.25f }, { ParameterIDs::invert, 1.0f } },                         0.75f },
    { "heel at -6 dB, pedal at the heel",     { { ParameterIDs::pedal, 0.0f }, { ParameterIDs::heelDb, 0.9375f } },                       0.501187f },
    { "heel 0 dB, toe +12 dB, pedal at toe",  { { ParameterIDs::pedal, 1.0f }, { ParameterIDs::heelDb, 1.0f }, { ParameterIDs::toeDb, 1.0f } },       3.981072f },
};

using HostedGain = HostedTreadmoor;

TEST_F (HostedGain, SettlesOnTheGainLawAfterTheRamp)
{
    for (const auto& gainCase : gainCases)
    {
        SCOPED_TRACE (gainCase.description);

        // Start each case from silence (pedal at the heel, heel at -96 dB) so that a ramp must happen.
        parameter (ParameterIDs::pedal).setValue (0.0f);
        parameter (ParameterIDs::heelDb).setValue (0.0f);
        parameter (ParameterIDs::toeDb).setValue (24.0f / 36.0f);
        parameter (ParameterIDs::invert).setValue (0.0f);
        // Twice the ramp length lets any earlier ramp finish before the case's own values are set.
        processDc (2 * rampSamples);

        for (const auto& [id, value] : gainCase.normalisedValues)
            parameter (id).setValue (value);

        const auto ramp = processDc (rampSamples);
        const auto settled = processDc();

        // Only the first sample is checked: a ramp rising from silence has not yet reached any
        // positive target there.
        EXPECT_LT (ramp.getSample (0, 0), gainCase.expectedGain);

        // ASSERT_FLOAT_EQ ends the whole test at the first mismatch, so one bad case does not
        // flood the log with every sample.
        for (int ch = 0; ch < settled.getNumChannels(); ++ch)
            for (int i = 0; i < settled.getNumSamples(); ++i)
                ASSERT_FLOAT_EQ (settled.getSample (ch, i), gainCase.expectedGain) << "channel " << ch << ", sample " << i;
    }
}

TEST_F (HostedGain, HeelAtTheFloorIsDigitalSilence)
{
    parameter (ParameterIDs::pedal).setValue (0.0f);
    processDc (2 * rampSamples);

    const auto settled = processDc();
    EXPECT_EQ (settled.findMinMax (0, 0, settled.getNumSamples()), juce::Range<float> (0.0f, 0.0f));
    EXPECT_EQ (settled.findMinMax (1, 0, settled.getNumSamples()), juce::Range<float> (0.0f, 0.0f));
}

TEST_F (HostedGain, MonoInstanceAppliesTheSameGain)
{
    // The channel count is changed with the instance released, and prepareToPlay follows before
    // any processing.
    plugin->releaseResources();
    ASSERT_TRUE (TreadmoorHost::setChannelCount (*plugin, 1));
    parameter (ParameterIDs::pedal).setValue (0.5f);
    plugin->prepareToPlay (sampleRate, blockSize);
    processDc (2 * rampSamples);

    const auto mono = processDc();
    ASSERT_EQ (mono.getNumChannels(), 1);
    EXPECT_FLOAT_EQ (mono.getSample (0, blockSize - 1), 0.5f);
}
}
