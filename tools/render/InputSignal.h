#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// Where the audio to render comes from: a WAV file, or the built-in test tone.
class InputSignal
{
public:
    virtual ~InputSignal() = default;

    virtual double getSampleRate() const = 0;
    virtual int getNumChannels() const = 0;
    virtual juce::int64 getLengthInSamples() const = 0;
    virtual juce::String describe() const = 0;

    // Fills the whole block with the audio from the given sample on; false when it cannot be read.
    virtual bool read (juce::AudioBuffer<float>& block, juce::int64 startSample) = 0;

    // A steady 440 Hz sine at half full scale (-6 dBFS) on every channel: a level a pedal sweep can be
    // heard and measured on, with headroom for the plug-in's gain above unity.
    static std::unique_ptr<InputSignal> builtIn (double seconds, double sampleRate, int numChannels);

    // A mono or stereo WAV file; null with a reason when it cannot be used.
    static std::unique_ptr<InputSignal> open (const juce::File& file, juce::String& errorMessage);

    static std::unique_ptr<juce::AudioFormatWriter> createWavWriter (const juce::File& file, double sampleRate,
                                                                     int numChannels, juce::String& errorMessage);
};
