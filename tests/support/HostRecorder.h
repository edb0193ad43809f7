#pragma once

#include "PluginProcessor.h"

#include <vector>

// Stands in for the host: records, in order, what the processor tells it about parameters and programs
// while the recorder exists.
class HostRecorder : public juce::AudioProcessorListener
{
public:
    explicit HostRecorder (juce::AudioProcessor& processorToWatch);
    ~HostRecorder() override;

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
        float value; // the normalised value for Kind::value, 0 for gestures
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

private:
    juce::AudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE (HostRecorder)
};
