#pragma once

#include "FactoryPresetStates.h"

// The factory presets in an LV2 bundle: presets.ttl describes each (label and state), and manifest.ttl
// declares them, so hosts list them without loading the plug-in. Each preset's state holds the plug-in's
// state block under the key JUCE's LV2 wrapper stores and restores it by, in JUCE's base64 as the
// wrapper writes it; hosts apply it through the plug-in's state interface.
namespace Lv2PresetTurtle
{
    inline constexpr const char* presetsFileName = "presets.ttl";

    // "<plug-in URI>:presetN", N counting from 1: JUCE's own manifest named its one preset so.
    juce::String presetUri (const juce::String& pluginUri, int index);

    juce::String describePresets (const juce::String& pluginUri, const std::vector<FactoryPresetStates::Entry>& presets);

    // The manifest JUCE's LV2 helper wrote, with its own preset declarations (a program number each) replaced
    // by declarations of the given number of presets described in presets.ttl. Running it again on its own
    // result changes nothing.
    juce::String declareInManifest (const juce::String& manifest, const juce::String& pluginUri, int numPresets);
}
