// Direct MIDI: the audio thread's scan of incoming controllers, the timer that turns what it saw into
// host gestures, learning, and the editor's texts for the feature.
#include "PluginProcessor.h"

#include <algorithm>

void TreadmoorAudioProcessor::timerCallback()
{
    flushPendingMidiParameterUpdates();
}

TreadmoorAudioProcessor::DirectMidiSnapshot TreadmoorAudioProcessor::readDirectMidiSnapshot() const noexcept
{
    DirectMidiSnapshot snapshot;
    snapshot.enabled = directMidiEnabled.load (std::memory_order_acquire);
    snapshot.channel = midiChannel.load (std::memory_order_acquire);
    snapshot.controller = midiCc.load (std::memory_order_acquire);
    snapshot.scans = snapshot.enabled || midiLearnActive.load (std::memory_order_acquire);
    return snapshot;
}

int TreadmoorAudioProcessor::scanDirectMidiEvent (const juce::MidiMessageMetadata& event,
                                                  const DirectMidiSnapshot& snapshot) noexcept
{
    // Only complete controller messages; anything else, including SysEx and truncated events, is skipped.
    if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0xb0)
        return -1;

    const auto channel = (event.data[0] & 0x0f) + 1;
    const int number = event.data[1];
    const int value = event.data[2];
    const auto listening = midiLearnActive.load (std::memory_order_acquire);

    if (! snapshot.enabled)
    {
        if (listening && ! midiLearnCaptured.load (std::memory_order_acquire))
            captureController (channel, number);

        return -1;
    }

    if (listening)
    {
        if (! midiLearnCaptured.load (std::memory_order_acquire))
        {
            captureController (channel, number);
            recordPendingPedal (value);

            // The learned controller reaches the sound through the parameter the timer sets, as it always
            // has; a position left from an earlier assignment must not hold the sound against it.
            midiPedalInForce = false;
        }

        return -1;
    }

    const auto assigned = snapshot.controller >= 0 && snapshot.controller <= 127 && snapshot.controller == number;

    if (! assigned || (snapshot.channel != 0 && snapshot.channel != channel))
        return -1;

    recordPendingPedal (value);
    return std::min (value, 127);
}

void TreadmoorAudioProcessor::captureController (int channel, int number) noexcept
{
    learnedMidiChannel.store (channel, std::memory_order_relaxed);
    learnedMidiCc.store (number, std::memory_order_relaxed);
    midiLearnCaptured.store (true, std::memory_order_release);
}

void TreadmoorAudioProcessor::recordPendingPedal (int value) noexcept
{
    pendingMidiPedal.store (controllerValueToPedal (value), std::memory_order_relaxed);
    hasPendingMidiPedal.store (true, std::memory_order_release);
}

float TreadmoorAudioProcessor::controllerValueToPedal (int value) noexcept
{
    return std::min (1.0f, (float) value / 127.0f);
}

// What the "pedal" parameter holds once the timer has set it from each controller value: the write's
// normalised value (setParameterValueFromSource), the parameter's own value made from it (setValue), and
// the raw value the parameter tree derives from that. The audio path moves to exactly this position, so
// the parameter, snapped to its 0.0001 step, arrives where the sound already is and nothing moves again.
void TreadmoorAudioProcessor::fillControllerPedalPositions()
{
    auto* pedal = parameters.getParameter ("pedal");

    for (int value = 0; value < (int) controllerPedalPositions.size(); ++value)
    {
        const auto normalised = normalisedValueToWrite (*pedal, controllerValueToPedal (value));
        const auto held = pedal->convertFrom0to1 (normalised);
        controllerPedalPositions[(size_t) value] = pedal->convertFrom0to1 (pedal->convertTo0to1 (held));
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
