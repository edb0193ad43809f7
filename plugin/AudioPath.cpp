// The audio path: the gain law, and the smoothed gain every block is multiplied by.
#include "PluginProcessor.h"

#include "curve.h"

#include <algorithm>
#include <cmath>

namespace
{
float levelToGain (float db) noexcept
{
    if (! std::isfinite (db))
        return 0.0f;

    if (db >= TreadmoorAudioProcessor::maximumLevelDb)
        return TreadmoorAudioProcessor::maximumGain;

    if (db <= TreadmoorAudioProcessor::minimumLevelDb)
        return 0.0f;

    return std::pow (10.0f, db / 20.0f);
}

// NaN passes through std::clamp-like comparisons untouched, which the gain law relies on.
float clampPassingNaN (float value, float low, float high) noexcept
{
    if (value < low)
        return low;

    if (value > high)
        return high;

    return value;
}
}

float TreadmoorAudioProcessor::computePedalGain (float pedal, float invert, float heelDb, float toeDb,
                                                 float taper, float focus) noexcept
{
    const auto position = clampPassingNaN (invert >= 0.5f ? 1.0f - pedal : pedal, 0.0f, 1.0f);
    const auto heelGain = levelToGain (clampPassingNaN (heelDb, minimumLevelDb, maximumLevelDb));
    const auto toeGain = levelToGain (clampPassingNaN (toeDb, minimumLevelDb, maximumLevelDb));
    const auto y = TreadmoorCurve::evaluate (position, taper, focus);

    // Interpolated in linear amplitude, so a -96 dB heel and 0 dB toe make the gain equal the curve.
    const auto gain = heelGain + y * (toeGain - heelGain);

    if (! std::isfinite (gain))
        return 0.0f;

    return std::clamp (gain, 0.0f, maximumGain);
}

float TreadmoorAudioProcessor::computeGainFromParameters() const noexcept
{
    return computePedalGain (pedalValue->load (std::memory_order_relaxed),
                             invertValue->load (std::memory_order_relaxed),
                             heelDbValue->load (std::memory_order_relaxed),
                             toeDbValue->load (std::memory_order_relaxed),
                             curveTaperValue->load (std::memory_order_relaxed),
                             curveFocusValue->load (std::memory_order_relaxed));
}

void TreadmoorAudioProcessor::prepareToPlay (double sampleRate, int)
{
    gainSmoother.reset (sampleRate, gainRampSeconds);
    gainSmoother.setCurrentAndTargetValue (computeGainFromParameters());
}

void TreadmoorAudioProcessor::releaseResources() {}

void TreadmoorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    scanMidiForDirectControl (midiMessages);
    gainSmoother.setTargetValue (computeGainFromParameters());
    applyGain (buffer);
}

void TreadmoorAudioProcessor::applyGain (juce::AudioBuffer<float>& buffer) noexcept
{
    // Equivalent to taking the smoother's next value for every sample and multiplying all channels by
    // it, but vectorised: a steady gain is one multiply per channel, and a ramp is built in short runs
    // by the smoother's own repeated addition and then applied to each channel.
    constexpr int rampChunk = 256;
    const auto numChannels = buffer.getNumChannels();
    auto* const* channels = buffer.getArrayOfWritePointers();
    int start = 0;
    const auto numSamples = buffer.getNumSamples();

    while (start < numSamples && gainSmoother.isSmoothing())
    {
        const auto count = std::min (rampChunk, numSamples - start);
        float ramp[rampChunk];

        // Stepped on a local copy, which the compiler keeps in registers: stepping the member itself
        // stores and reloads its value every sample, which tripled the cost of a ramp.
        auto smoother = gainSmoother;

        for (int i = 0; i < count; ++i)
            ramp[i] = smoother.getNextValue();

        gainSmoother = smoother;

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (channels[ch] + start, ramp, count);

        start += count;
    }

    if (start < numSamples)
    {
        const auto gain = gainSmoother.getTargetValue();

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (channels[ch] + start, gain, numSamples - start);
    }
}
