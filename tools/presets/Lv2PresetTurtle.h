#pragma once

#include <juce_core/juce_core.h>

// The factory presets in an LV2 bundle: presets.ttl describes each (label and state), and manifest.ttl
// declares them, so hosts list them without loading the plug-in. Each preset's state holds the preset's
// index under the key by which JUCE's LV2 wrapper, given it through the plug-in's state interface, selects
// the preset as the plug-in's own selector does: the five shaping values change, the pedal and the Direct
// MIDI assignment stay. The plug-in still tells hosts of a single program. The file is written from the
// same table in the same build as the plug-in, so index and name cannot part.
namespace Lv2PresetTurtle
{
    inline constexpr const char* presetsFileName = "presets.ttl";

    // "<plug-in URI>:presetN", N counting from 1: JUCE's own manifest named its one preset so.
    juce::String presetUri (const juce::String& pluginUri, int index);

    // The presets in the plug-in's own order.
    juce::String describePresets (const juce::String& pluginUri, const juce::StringArray& presetNames);

    // The manifest JUCE's LV2 helper wrote, with its own preset declarations (a program number each) replaced
    // by declarations of the given number of presets described in presets.ttl. Running it again on its own
    // result changes nothing.
    juce::String declareInManifest (const juce::String& manifest, const juce::String& pluginUri, int numPresets);
}
