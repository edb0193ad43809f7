#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

// A standard MIDI file's events, the tracks merged and the times turned into samples, to be played into
// the plug-in's MIDI input block by block as a DAW plays a MIDI track.
class MidiPerformance
{
public:
    // Reads the file; on failure returns nothing and says why in errorMessage.
    static std::optional<MidiPerformance> load (const juce::File& file, double sampleRate, juce::String& errorMessage);

    // Adds the events from the block's first sample up to, not including, start + numSamples, at their
    // positions within the block.
    void addToBlock (juce::MidiBuffer& midi, juce::int64 start, int numSamples) const;

    // The value of the last message of the controller on the channel (0: any channel) before the given sample.
    std::optional<int> lastControllerValue (int controller, int channel, juce::int64 endSample) const;

    juce::String describe() const;

private:
    struct Event
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };

    MidiPerformance (const juce::File& fileIn, std::vector<Event> eventsIn, double sampleRateIn)
        : file (fileIn), events (std::move (eventsIn)), sampleRate (sampleRateIn) {}

    juce::File file;
    std::vector<Event> events;  // in time order; events at the same sample keep the file's order
    double sampleRate;
};
