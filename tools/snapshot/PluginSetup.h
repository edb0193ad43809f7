#pragma once

#include "SnapshotOptions.h"

#include "PluginProcessor.h"

#include <optional>

// Puts the processor into the state the snapshot should show, the way a host and a user would: a saved state
// restored first, then the factory preset chosen as the editor's selector chooses it, then the --set values
// as edits in the editor (so the Host Control indicator stays dark).
namespace PluginSetup
{
    // False, with a message, when the file cannot be read or holds no Treadmoor state block.
    bool restoreState (TreadmoorAudioProcessor&, const juce::File& stateFile, juce::String& errorMessage);

    // Applies --preset and --set. Returns what preset is in force, or nothing (and why) for an unknown
    // preset or parameter. Values outside a parameter's range or between its steps are warned about.
    std::optional<juce::String> apply (TreadmoorAudioProcessor&, const SnapshotOptions&, juce::String& errorMessage);

    // Every parameter as the host shows it, in the host's order: "Position 100 %, Min -96.0 dB, ...".
    juce::String describeParameters (TreadmoorAudioProcessor&);
}
