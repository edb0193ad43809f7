#pragma once

#include "UserPresetLibrary.h"

// What the window says about the player's presets: the selector's text for the preset in force, why a
// file cannot be chosen, and what went wrong when a preset could not be saved, renamed or deleted.
namespace PresetWords
{
    // The selector's text for a user preset in force: its name, marked when the values have been edited
    // since it was chosen or saved, and when its file is no longer in the presets folder.
    juce::String inForce (const juce::String& name, bool edited, bool stored);

    // Why a file in the presets folder is not offered, in a few words.
    juce::String whyUnusable (UserPresetFile::Problem);

    // A sentence for an outcome that is not done; name is the preset concerned.
    juce::String failure (const UserPresetLibrary::Result&, const juce::String& name, const juce::File& folder);
}
