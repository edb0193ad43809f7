#pragma once

#include "UserPresetLibrary.h"

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <optional>

// The player's own presets in treadmoor-render: --preset with a preset file or the name of a preset in the
// player's preset folder, and --save-preset.
namespace UserPresets
{
    // The preset that --preset names when it is no factory preset, and its file: an existing file is read
    // as a preset file, anything else is looked up by name in the player's preset folder. Nothing when
    // neither is found, or when the file cannot be used; then errorMessage says why.
    std::optional<UserPresetLibrary::StoredPreset> find (const juce::String& fileOrName, juce::String& errorMessage);

    // Whether --preset names an existing file (relative to the working folder), which find reads as a preset file.
    bool namesAFile (const juce::String& fileOrName);

    // Writes the instance's five shaping values as a preset file named after the file. False with a reason
    // when that fails.
    bool save (juce::AudioPluginInstance& plugin, const juce::File& file, juce::String& errorMessage);
}
