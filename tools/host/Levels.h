#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace TreadmoorHost
{
    // Peak and RMS over every channel of a stream of audio blocks, as linear amplitudes.
    class LevelMeter
    {
    public:
        void add (const juce::AudioBuffer<float>& block);

        float getPeak() const noexcept { return peak; }
        float getRms() const noexcept;

        // "-6.02 dBFS", or "-inf dBFS" for silence.
        static juce::String toDecibelText (float amplitude);

    private:
        float peak = 0.0f;
        double sumOfSquares = 0.0;
        juce::int64 count = 0;
    };
}
