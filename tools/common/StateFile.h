#pragma once

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <memory>

// A saved plug-in state block in a file ("VC2!", length, XML), as the plug-in hands it to hosts and as
// treadmoor-render --save-state writes it.
namespace StateFile
{
    // The state tree in the file, or null, with a reason, when the file cannot be read or holds no
    // Treadmoor state block.
    std::unique_ptr<juce::XmlElement> read (const juce::File& file, juce::String& errorMessage);
}
