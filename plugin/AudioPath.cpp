// The audio path: the gain law, and the smoothed gain every block is multiplied by.
#include "PluginProcessor.h"

#include "curve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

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

float TreadmoorAudioProcessor::computeGainFromParameters() noexcept
{
    // A preset a Program Change selected stands in for the shaping parameters until they hold it.
    const auto* held = programs.heldShaping();
    const float inputs[] { directMidi.pedalFor (*pedalValue),
                           held != nullptr ? held->invert : invertValue->load (std::memory_order_relaxed),
                           held != nullptr ? held->heelDb : heelDbValue->load (std::memory_order_relaxed),
                           held != nullptr ? held->toeDb : toeDbValue->load (std::memory_order_relaxed),
                           held != nullptr ? held->curveTaper : curveTaperValue->load (std::memory_order_relaxed),
                           held != nullptr ? held->curveFocus : curveFocusValue->load (std::memory_order_relaxed) };

    std::array<std::uint32_t, std::size (inputs)> bits;

    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = std::bit_cast<std::uint32_t> (inputs[i]);

    // The law is pure, so the same bits in give the same gain out: only a change pays for the curve.
    if (! hasGainLawResult || bits != gainLawInputBits)
    {
        gainLawResult = computePedalGain (inputs[0], inputs[1], inputs[2], inputs[3], inputs[4], inputs[5]);
        gainLawInputBits = bits;
        hasGainLawResult = true;
    }

    return gainLawResult;
}

void TreadmoorAudioProcessor::prepareToPlay (double sampleRate, int)
{
    directMidi.followPedalParameter (*pedalValue);
    gainSmoother.reset (sampleRate, gainRampSeconds);
    gainSmoother.setCurrentAndTargetValue (computeGainFromParameters());
}

void TreadmoorAudioProcessor::releaseResources() {}

void TreadmoorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    directMidi.followPedalParameter (*pedalValue);
    programs.followShapingParameters();

    // The block runs in stretches between the assigned controller's messages and the Program Changes that
    // select presets, each of which sets a new target at its own sample. One at sample 0 is in force from
    // the block's start, exactly as if the host had set the parameters before the block.
    const auto numSamples = buffer.getNumSamples();
    const auto snapshot = directMidi.snapshot();
    auto done = 0;
    auto targetSet = false;

    if (snapshot.scans && ! midiMessages.isEmpty())
    {
        directMidi.preparePositions (snapshot);

        for (const auto event : midiMessages)
        {
            const auto value = directMidi.scan (event, snapshot);
            const auto entry = value < 0 ? programs.entryForProgramChange (DirectMidi::programChangeOf (event, snapshot)) : -1;

            if (value < 0 && entry < 0)
                continue;

            if (const auto position = std::clamp (event.samplePosition, done, numSamples); position > 0)
            {
                if (! std::exchange (targetSet, true))
                    gainSmoother.setTargetValue (computeGainFromParameters());

                applyGain (buffer, done, position);
                done = position;
            }

            if (value >= 0)
                directMidi.holdPedalAt (value);
            else
                programs.holdEntry (entry);

            if (targetSet)
                gainSmoother.setTargetValue (computeGainFromParameters());
        }
    }

    if (! targetSet)
        gainSmoother.setTargetValue (computeGainFromParameters());

    applyGain (buffer, done, numSamples);
}

void TreadmoorAudioProcessor::applyGain (juce::AudioBuffer<float>& buffer, int start, int end) noexcept
{
    // Equivalent to taking the smoother's next value for every sample and multiplying all channels by
    // it, but vectorised: a steady gain is one multiply per channel, and a ramp is built in short runs
    // by the smoother's own repeated addition and then applied to each channel.
    constexpr int rampChunk = 256;
    const auto numChannels = buffer.getNumChannels();
    auto* const* channels = buffer.getArrayOfWritePointers();

    while (start < end && gainSmoother.isSmoothing())
    {
        const auto count = std::min (rampChunk, end - start);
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

    // A steady gain of exactly 1 or 0 is multiplied too: leaving the buffer alone would keep denormals that
    // the multiply flushes to zero, and clearing it would turn -0, infinities and NaN into +0.
    if (start < end)
    {
        const auto gain = gainSmoother.getTargetValue();

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (channels[ch] + start, gain, end - start);
    }
}
