/*
 * Accumulates the peak and the sum of squares across all channels and blocks together, then gives
 * the RMS and dBFS text from them.
 */
#include "Levels.h"

#include <cmath>

namespace TreadmoorHost
{
void LevelMeter::add (const juce::AudioBuffer<float>& block)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        const auto* samples = block.getReadPointer (ch);

        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            peak = std::max (peak, std::abs (samples[i]));
            sumOfSquares += (double) samples[i] * samples[i];
        }
    }

    count += (juce::int64) block.getNumSamples() * block.getNumChannels();
}

float LevelMeter::getRms() const noexcept
{
    // count is samples times channels, so the RMS averages over every channel at once; it is 0
    // until something is added.
    return count > 0 ? (float) std::sqrt (sumOfSquares / (double) count) : 0.0f;
}

juce::String LevelMeter::toDecibelText (float amplitude)
{
    if (amplitude <= 0.0f)
        return "-inf dBFS";

    // E.g. amplitude 0.5 gives 20 log10 0.5, about -6.02, shown with two decimals.
    return juce::String (20.0 * std::log10 ((double) amplitude), 2) + " dBFS";
}
}
