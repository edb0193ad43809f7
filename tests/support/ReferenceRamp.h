#pragma once

// The gain ramp as a float accumulator builds it, to compare the audio path against bit for bit: starting
// at `from`, each sample adds (to - from) / rampLength, the ramp's last sample is exactly `to`, and every
// sample after the ramp stays at `to`. Writes numSamples gains.
inline void fillReferenceRamp (float* gains, int numSamples, float from, float to, int rampLength) noexcept
{
    const auto step = (to - from) / (float) rampLength;
    auto value = from;

    for (int i = 0; i < numSamples; ++i)
    {
        value = i < rampLength - 1 ? value + step : to;
        gains[i] = value;
    }
}
