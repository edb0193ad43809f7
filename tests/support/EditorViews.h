#pragma once

#include "PluginProcessor.h"

#include <memory>
#include <type_traits>

// One of the editor's views on a processor's parameters, gestures and programs, as the editor builds it.
template <typename View>
std::unique_ptr<View> makeView (TreadmoorAudioProcessor& p)
{
    if constexpr (std::is_constructible_v<View, juce::AudioProcessorValueTreeState&, ParameterGestures&, Programs&>)
        return std::make_unique<View> (p.getValueTreeState(), p.getGestures(), p.getPrograms());
    else
        return std::make_unique<View> (p.getValueTreeState(), p.getGestures());
}
