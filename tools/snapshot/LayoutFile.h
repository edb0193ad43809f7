#pragma once

#include "editor/PluginEditor.h"

// The window's layout as JSON, for checks and for people comparing sizes:
// {"size": [W, H], "bounds": {name: [x, y, w, h], ...}, "visible": {name: bool, ...}}
// with every child under its member name and every layout rectangle under its name.
juce::String describeLayoutAsJson (const TreadmoorAudioProcessorEditor&);
