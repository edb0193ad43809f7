/*
 * Holds a MIDI file's non-meta events from all tracks as one list sorted by sample, built once by
 * load. addToBlock finds a block's events with a binary search over that order, and
 * lastControllerValue scans it backwards from the end. Both rely on the sort done in load.
 */
#include "MidiPerformance.h"

#include <algorithm>

std::optional<MidiPerformance> MidiPerformance::load (const juce::File& file, double sampleRate, juce::String& errorMessage)
{
    const auto path = file.getFullPathName();

    if (! file.existsAsFile())
    {
        errorMessage = "cannot read the MIDI file " + path + (file.isDirectory() ? ": it is a directory" : ": no such file");
        return {};
    }

    juce::FileInputStream stream (file);
    juce::MidiFile midiFile;

    if (! stream.openedOk() || ! midiFile.readFrom (stream))
    {
        errorMessage = "the MIDI file " + path + " is not a standard MIDI file that can be read";
        return {};
    }

    // Tempo changes, and SMPTE time, are the file's business: JUCE turns its ticks into seconds.
    midiFile.convertTimestampTicksToSeconds();
    std::vector<Event> events;

    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        for (const auto* held : *midiFile.getTrack (track))
            if (! held->message.isMetaEvent())
                events.push_back ({ (juce::int64) std::llround (held->message.getTimeStamp() * sampleRate), held->message });

    // Tracks are appended one after another, so a stable sort leaves events that share a sample in
    // track order.
    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b) { return a.sample < b.sample; });
    return MidiPerformance (file, std::move (events), sampleRate);
}

void MidiPerformance::addToBlock (juce::MidiBuffer& midi, juce::int64 start, int numSamples) const
{
    // lower_bound finds the first event at or after start. For a block at 64 of 64 samples, an
    // event at sample 100 goes in at offset 36, and one at 128 waits for the next block.
    auto event = std::lower_bound (events.begin(), events.end(), start,
                                   [] (const Event& e, juce::int64 sample) { return e.sample < sample; });

    for (; event != events.end() && event->sample < start + numSamples; ++event)
        midi.addEvent (event->message, (int) (event->sample - start));
}

std::optional<int> MidiPerformance::lastControllerValue (int controller, int channel, juce::int64 endSample) const
{
    // Scanning from the end returns the latest matching event first. Events at or after endSample
    // are passed over, so only earlier ones count.
    for (auto event = events.rbegin(); event != events.rend(); ++event)
    {
        const auto& message = event->message;

        if (event->sample < endSample && message.isController() && message.getControllerNumber() == controller
            && (channel == 0 || message.getChannel() == channel))
            return message.getControllerValue();
    }

    return {};
}

juce::String MidiPerformance::describe() const
{
    const auto controllers = std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.message.isController(); });
    const auto end = events.empty() ? 0.0 : (double) events.back().sample / sampleRate;

    return file.getFullPathName() + ", " + juce::String (events.size()) + " events (" + juce::String ((int) controllers)
           + " controllers) up to " + juce::String (end, 3) + " s";
}
