#pragma once

#include "editor/PluginEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

// Every kind of change an open window has to follow, made at random: host automation, the editor's
// own mouse drags and hovers, Direct MIDI moves, presets from the selector and from the host, state
// restores, the help overlay, the Host Control indicator lighting and going out, keyboard focus moving,
// resizes, and the window hidden and shown again. Each change is made the way it reaches a real window.
class EditorChanges
{
public:
    EditorChanges (TreadmoorAudioProcessor&, TreadmoorAudioProcessorEditor&, juce::int64 seed);

    // Makes one change and returns what it was, for a failure message.
    juce::String makeOne();

    // The names of the kinds of change, in the order makeOne() chooses among them.
    juce::StringArray kinds() const;

    // A hold of the Host Control indicator that the host's automation started is made to outlast a
    // check of the window, which must not race the clock; it goes out when a change puts it out.
    void pinHostControlHold();

private:
    struct Kind
    {
        const char* name;
        std::function<juce::String()> make;
    };

    juce::Component& child (const char* id) const;
    juce::Point<float> somewhereIn (const juce::Component&);
    float unit() { return random.nextFloat(); }
    juce::String hostSets (const char* id, float normalised);
    juce::String drag (const char* id);

    TreadmoorAudioProcessor& processor;
    TreadmoorAudioProcessorEditor& editor;
    juce::Random random;
    std::vector<juce::MemoryBlock> savedStates;
    std::vector<Kind> changes;
};
