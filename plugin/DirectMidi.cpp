// Direct MIDI: the audio thread's scan of incoming controllers, the timer that turns what it saw into
// host gestures, learning, and the editor's texts for the feature.
#include "PluginProcessor.h"

#include <algorithm>

void TreadmoorAudioProcessor::timerCallback()
{
    flushPendingMidiParameterUpdates();
}

void TreadmoorAudioProcessor::scanMidiForDirectControl (const juce::MidiBuffer& midiMessages) noexcept
{
    const auto enabled = directMidiEnabled.load (std::memory_order_acquire);
    const auto channelFilter = midiChannel.load (std::memory_order_acquire);
    const auto assignedCc = midiCc.load (std::memory_order_acquire);

    if ((! midiLearnActive.load (std::memory_order_acquire) && ! enabled) || midiMessages.isEmpty())
        return;

    const auto capture = [this] (int channel, int number)
    {
        learnedMidiChannel.store (channel, std::memory_order_relaxed);
        learnedMidiCc.store (number, std::memory_order_relaxed);
        midiLearnCaptured.store (true, std::memory_order_release);
    };

    const auto recordPedal = [this] (int value)
    {
        pendingMidiPedal.store (std::min (1.0f, (float) value / 127.0f), std::memory_order_relaxed);
        hasPendingMidiPedal.store (true, std::memory_order_release);
    };

    for (const auto event : midiMessages)
    {
        // Only complete controller messages; anything else, including SysEx and truncated events, is skipped.
        if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0xb0)
            continue;

        const auto channel = (event.data[0] & 0x0f) + 1;
        const int number = event.data[1];
        const int value = event.data[2];
        const auto listening = midiLearnActive.load (std::memory_order_acquire);

        if (enabled)
        {
            if (listening)
            {
                if (! midiLearnCaptured.load (std::memory_order_acquire))
                {
                    capture (channel, number);
                    recordPedal (value);
                }
            }
            else if ((channelFilter == 0 || channelFilter == channel) && assignedCc >= 0 && assignedCc <= 127 && assignedCc == number)
            {
                recordPedal (value);
            }
        }
        else if (listening && ! midiLearnCaptured.load (std::memory_order_acquire))
        {
            capture (channel, number);
        }
    }
}

void TreadmoorAudioProcessor::flushPendingMidiParameterUpdates()
{
    if (midiLearnCaptured.exchange (false, std::memory_order_acquire))
    {
        const auto channel = learnedMidiChannel.load();
        const auto cc = learnedMidiCc.load();

        if (cc >= 0 && cc <= 127 && channel >= 0 && channel <= 16)
        {
            midiCc.store (cc);
            midiChannel.store (channel);
            setDirectMidiEnabled (true);
        }
        else
        {
            midiCc.store (-1);
            midiChannel.store (0);
        }

        cancelMidiLearn();
    }

    if (hasPendingMidiPedal.exchange (false, std::memory_order_acquire))
        setParameterValueFromSource (dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter ("pedal")),
                                     pendingMidiPedal.load(), ParameterChangeSource::directMidi);
}

void TreadmoorAudioProcessor::setDirectMidiEnabled (bool enabled)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter ("directMidiEnable")))
    {
        if (parameter->get() != enabled)
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (enabled ? 1.0f : 0.0f);
            parameter->endChangeGesture();
        }
    }

    directMidiEnabled.store (enabled);

    if (! enabled)
        cancelMidiLearn();
}

void TreadmoorAudioProcessor::cancelMidiLearn() noexcept
{
    midiLearnCaptured.store (false);
    midiLearnActive.store (false);
}

void TreadmoorAudioProcessor::clearMidiAssignment()
{
    cancelMidiLearn();
    midiChannel.store (0);
    midiCc.store (-1);
    setDirectMidiEnabled (false);
}

void TreadmoorAudioProcessor::toggleDirectMidi()
{
    setDirectMidiEnabled (! directMidiEnabled.load());
}

void TreadmoorAudioProcessor::learnButtonClicked()
{
    if (midiLearnActive.load())
    {
        cancelMidiLearn();
    }
    else if (midiCc.load() < 0)
    {
        setDirectMidiEnabled (true);
        midiLearnActive.store (true);
    }
    else
    {
        clearMidiAssignment();
    }
}

juce::String TreadmoorAudioProcessor::getDirectMidiToggleText() const
{
    const auto cc = midiCc.load();

    if (midiLearnActive.load())
        return "Direct MIDI: Listening...";

    if (cc < 0 || cc > 127)
        return "Direct MIDI: Unassigned";

    return "Direct MIDI: CC " + juce::String (cc);
}

juce::String TreadmoorAudioProcessor::getLearnButtonText() const
{
    if (midiLearnActive.load())
        return "Cancel";

    return midiCc.load() < 0 ? "Learn" : "Clear";
}
