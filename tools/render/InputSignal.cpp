/*
 * Implements the two input sources behind InputSignal: a generated sine computed from each
 * sample's absolute index, and a WAV file read through a JUCE reader the signal owns. open checks
 * the file step by step and returns null with one message at the first problem it meets.
 * createWavWriter opens the output as a 32-bit float WAV at the given rate and channel count.
 * Callers read either source block by block through read, giving each block's start sample.
 */
#include "InputSignal.h"

namespace
{
class SineSignal final : public InputSignal
{
public:
    // The length is rounded to whole samples: 4 s at 44100 Hz gives 176400, while 0.00001 s at
    // 48000 Hz rounds 0.48 down to 0.
    SineSignal (double seconds, double rate, int channels)
        : sampleRate (rate), numChannels (channels), length ((juce::int64) std::llround (seconds * rate))
    {
    }

    double getSampleRate() const override { return sampleRate; }
    int getNumChannels() const override { return numChannels; }
    juce::int64 getLengthInSamples() const override { return length; }
    juce::String describe() const override { return "built-in 440 Hz sine at -6 dBFS"; }

    bool read (juce::AudioBuffer<float>& block, juce::int64 startSample) override
    {
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            // The phase comes from the absolute sample index rather than a running accumulator, so
            // blocks of any size join without a jump. At 48000 Hz, sample 120 gives 440·120/48000
            // = 1.1 cycles, a tenth of a cycle past a whole one.
            const auto phase = juce::MathConstants<double>::twoPi * frequency * (double) (startSample + i) / sampleRate;
            const auto sample = (float) (amplitude * std::sin (phase));

            // Every channel of the block gets the same sample, whatever the block's channel count.
            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                block.setSample (ch, i, sample);
        }

        return true;
    }

private:
    static constexpr double frequency = 440.0;
    static constexpr double amplitude = 0.5;

    double sampleRate;
    int numChannels;
    juce::int64 length;
};

class WavSignal final : public InputSignal
{
public:
    explicit WavSignal (std::unique_ptr<juce::AudioFormatReader> readerIn, const juce::File& fileIn)
        : reader (std::move (readerIn)), file (fileIn)
    {
    }

    double getSampleRate() const override { return reader->sampleRate; }
    int getNumChannels() const override { return (int) reader->numChannels; }
    juce::int64 getLengthInSamples() const override { return reader->lengthInSamples; }
    juce::String describe() const override { return file.getFullPathName(); }

    bool read (juce::AudioBuffer<float>& block, juce::int64 startSample) override
    {
        // Fills the block from its first sample with numSamples from startSample on, both
        // reader-channel flags set; the reader's result is the block's success.
        return reader->read (&block, 0, block.getNumSamples(), startSample, true, true);
    }

private:
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::File file;
};
}

std::unique_ptr<InputSignal> InputSignal::builtIn (double seconds, double sampleRate, int numChannels)
{
    return std::make_unique<SineSignal> (seconds, sampleRate, numChannels);
}

std::unique_ptr<InputSignal> InputSignal::open (const juce::File& file, juce::String& errorMessage)
{
    const auto path = file.getFullPathName();

    if (! file.existsAsFile())
    {
        // A directory also fails existsAsFile, so the message tells the two cases apart.
        errorMessage = "cannot read the input " + path + (file.isDirectory() ? ": it is a directory" : ": no such file");
        return {};
    }

    auto stream = file.createInputStream();

    if (stream == nullptr)
    {
        errorMessage = "cannot open the input " + path + " for reading";
        return {};
    }

    juce::WavAudioFormat wav;
    // The true lets the reader delete the stream when opening fails and own it when it succeeds,
    // so the unique_ptr gives the stream up first.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));

    if (reader == nullptr)
    {
        errorMessage = "the input " + path + " is not a WAV file that can be read";
        return {};
    }

    if (reader->numChannels != 1 && reader->numChannels != 2)
    {
        errorMessage = "the input " + path + " has " + juce::String (reader->numChannels)
                       + " channels; Treadmoor takes mono or stereo";
        return {};
    }

    // Empty files are refused, and so are rates outside 8000 to 384000 Hz, the same range the
    // render tool's --sample-rate accepts.
    if (reader->lengthInSamples <= 0 || reader->sampleRate < 8000.0 || reader->sampleRate > 384000.0)
    {
        errorMessage = "the input " + path + " holds no audio at a sample rate from 8000 to 384000 Hz";
        return {};
    }

    return std::make_unique<WavSignal> (std::move (reader), file);
}

std::unique_ptr<juce::AudioFormatWriter> InputSignal::createWavWriter (const juce::File& file, double sampleRate,
                                                                       int numChannels, juce::String& errorMessage)
{
    auto fileStream = std::make_unique<juce::FileOutputStream> (file);

    if (! fileStream->openedOk())
    {
        errorMessage = "cannot write " + file.getFullPathName();
        return {};
    }

    // createWriterFor takes a unique_ptr to the OutputStream base type, so the file stream is
    // moved into one first.
    std::unique_ptr<juce::OutputStream> stream = std::move (fileStream);

    const auto options = juce::AudioFormatWriterOptions().withSampleRate (sampleRate)
                                                         .withNumChannels (numChannels)
                                                         .withBitsPerSample (32)
                                                         .withSampleFormat (juce::AudioFormatWriterOptions::SampleFormat::floatingPoint);
    auto writer = juce::WavAudioFormat().createWriterFor (stream, options);

    // A null writer goes back to the caller with the message set.
    if (writer == nullptr)
        errorMessage = "cannot write a WAV file to " + file.getFullPathName();

    return writer;
}
