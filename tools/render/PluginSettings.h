#pragma once

#include "Options.h"
#include "UserPresetLibrary.h"

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <optional>

// Puts the preset (a factory preset or a user preset), the --set values, the Direct MIDI assignment and the pedal's starting point into a hosted
// instance before playback.
//
// They go in through the plug-in's state, as a host restores a project: the state holds each parameter in
// its own units ("heelDb" -24), which a VST3 host otherwise only sees as 0 to 1. A factory preset cannot be
// chosen through the host's program interface (the plug-in shows a single program), so its values are
// written from the shared preset table, with the preset's index, as the editor's preset selector would leave them.
namespace PluginSettings
{
    struct Applied
    {
        juce::String presetDescription;
        juce::String parameterTexts;  // every parameter as the host shows it, e.g. "Min -96.0 dB"
        // The controller that moves the pedal, when Direct MIDI is on and one is assigned.
        std::optional<RenderOptions::DirectMidiAssignment> directMidi;
    };

    // The user preset is the one --preset names when it names no factory preset (UserPresets::find).
    std::optional<Applied> apply (juce::AudioPluginInstance& plugin, const RenderOptions& options,
                                  const std::optional<UserPresetLibrary::StoredPreset>& userPreset, juce::String& errorMessage);
}
