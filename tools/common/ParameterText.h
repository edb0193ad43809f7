#pragma once

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

// A parameter as a host lists it: its name, its value's text and its unit, e.g. "Min -96.0 dB".
inline juce::String describeParameter (const juce::AudioProcessorParameter& parameter)
{
    const auto label = parameter.getLabel();
    return parameter.getName (64) + " " + parameter.getText (parameter.getValue(), 64)
           + (label.isNotEmpty() ? " " + label : juce::String());
}
