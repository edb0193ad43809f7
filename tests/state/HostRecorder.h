#pragma once

#include "PluginProcessor.h"

#include <vector>

// Stands in for the host: records, in order, what the processor tells it about parameters and programs.
class HostRecorder : public juce::AudioProcessorListener
{
public:
    enum class Kind
    {
        gestureBegin,
        value,
        gestureEnd
    };

    struct ParameterEvent
    {
        Kind kind;
        int parameterIndex;

        bool operator== (const ParameterEvent&) const = default;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    // The events of one parameter, in the order they arrived.
    std::vector<Kind> eventsFor (int parameterIndex) const;
    void clear();

    std::vector<ParameterEvent> parameterEvents;
    int changeNotices = 0;
    int programChangeNotices = 0;
};
