/*
 * Records what the watched processor tells its listeners. Parameter values and gesture starts and
 * ends go into one list in arrival order, while change notices are only counted, programme changes
 * on their own as well. The recorder registers in its constructor and unregisters in its
 * destructor, so the processor must outlive it.
 */
#include "HostRecorder.h"

HostRecorder::HostRecorder (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
{
    processor.addListener (this);
}

HostRecorder::~HostRecorder()
{
    processor.removeListener (this);
}

void HostRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    parameterEvents.push_back ({ Kind::value, index, value });
}

void HostRecorder::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    ++changeNotices;

    // A notice with programChanged set counts in both totals.
    if (details.programChanged)
        ++programChangeNotices;
}

void HostRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    parameterEvents.push_back ({ Kind::gestureBegin, index, 0.0f });
}

void HostRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    parameterEvents.push_back ({ Kind::gestureEnd, index, 0.0f });
}

std::vector<HostRecorder::Kind> HostRecorder::eventsFor (int parameterIndex) const
{
    std::vector<Kind> kinds;

    for (const auto& event : parameterEvents)
        if (event.parameterIndex == parameterIndex)
            kinds.push_back (event.kind);

    return kinds;
}

void HostRecorder::clear()
{
    parameterEvents.clear();
    changeNotices = 0;
    programChangeNotices = 0;
}
