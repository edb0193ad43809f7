// Direct MIDI: the audio thread's scan of incoming controllers, the timer that turns what it saw into
// host gestures, and learning. Calibrating the pedal's range and the editor's texts are beside it, in
// PedalCalibration.cpp.
#include "PluginProcessor.h"
#include "ParameterIDs.h"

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
    snapshot.calibrating = midiCalibrationActive.load (std::memory_order_acquire);
    snapshot.range = midiPedalRange.load (std::memory_order_acquire);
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
    const auto assigned = snapshot.controller >= 0 && snapshot.controller <= 127 && snapshot.controller == number
                       && (snapshot.channel == 0 || snapshot.channel == channel);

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

            // Learning another controller starts it with the full range (flushPendingMidiParameterUpdates).
            recordPendingPedal (value, assigned ? snapshot.range : MidiPedalRange {});

            if (snapshot.calibrating)
                recordSweptValue (value);

            // The learned controller reaches the sound through the parameter the timer sets, as it always
            // has; a position left from an earlier assignment must not hold the sound against it.
            midiPedalInForce = false;
        }

        return -1;
    }

    if (! assigned)
        return -1;

    if (snapshot.calibrating)
        recordSweptValue (value);

    recordPendingPedal (value, snapshot.range);
    return std::min (value, 127);
}

void TreadmoorAudioProcessor::captureController (int channel, int number) noexcept
{
    learnedMidiChannel.store (channel, std::memory_order_relaxed);
    learnedMidiCc.store (number, std::memory_order_relaxed);
    midiLearnCaptured.store (true, std::memory_order_release);
}

void TreadmoorAudioProcessor::recordPendingPedal (int value, MidiPedalRange range) noexcept
{
    pendingMidiPedal.store (range.positionOf (value), std::memory_order_relaxed);
    hasPendingMidiPedal.store (true, std::memory_order_release);
}

// A compare-and-swap rather than a plain store: a calibration started between the load and the write
// begins from nothing seen, and must not inherit what this thread read from the one before it.
void TreadmoorAudioProcessor::recordSweptValue (int value) noexcept
{
    auto seen = midiCalibrationSweep.load (std::memory_order_relaxed);

    for (auto widened = seen.including (value); widened != seen; widened = seen.including (value))
        if (midiCalibrationSweep.compare_exchange_weak (seen, widened, std::memory_order_relaxed))
            break;
}

// What the "pedal" parameter holds once the timer has set it from each controller value: the write's
// normalised value (setParameterValueFromSource), the parameter's own value made from it (setValue), and
// the raw value the parameter tree derives from that. The audio path moves to exactly this position, so
// the parameter, snapped to its 0.0001 step, arrives where the sound already is and nothing moves again.
void TreadmoorAudioProcessor::fillControllerPedalPositions (MidiPedalRange range) noexcept
{
    for (int value = 0; value < (int) controllerPedalPositions.size(); ++value)
    {
        const auto normalised = normalisedValueToWrite (*pedalParameter, range.positionOf (value));
        const auto held = pedalParameter->convertFrom0to1 (normalised);
        controllerPedalPositions[(size_t) value] = pedalParameter->convertFrom0to1 (pedalParameter->convertTo0to1 (held));
    }

    controllerPedalPositionsRange = range;
}

void TreadmoorAudioProcessor::flushPendingMidiParameterUpdates()
{
    if (midiLearnCaptured.exchange (false, std::memory_order_acquire))
    {
        const auto channel = learnedMidiChannel.load();
        const auto cc = learnedMidiCc.load();

        if (cc >= 0 && cc <= 127 && channel >= 0 && channel <= 16)
        {
            // The range belongs to the pedal it was calibrated with; the same controller keeps it.
            const auto assigned = midiCc.load();
            const auto assignedChannel = midiChannel.load();

            if (cc != assigned || (assignedChannel != 0 && assignedChannel != channel))
                midiPedalRange.store ({});

            midiCc.store (cc);
            midiChannel.store (channel);
            setDirectMidiEnabled (true);
        }
        else
        {
            midiPedalRange.store ({});
            midiCc.store (-1);
            midiChannel.store (0);
            cancelPedalCalibration();  // nothing is left to calibrate
        }

        cancelMidiLearn();
    }

    if (hasPendingMidiPedal.exchange (false, std::memory_order_acquire))
        setParameterValueFromSource (dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (ParameterIDs::pedal)),
                                     pendingMidiPedal.load(), ParameterChangeSource::directMidi);
}

void TreadmoorAudioProcessor::setDirectMidiEnabled (bool enabled)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter (ParameterIDs::directMidiEnable)))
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
        abandonMidiLearnAndCalibration();
}

void TreadmoorAudioProcessor::cancelMidiLearn() noexcept
{
    midiLearnCaptured.store (false);
    midiLearnActive.store (false);
}

void TreadmoorAudioProcessor::clearMidiAssignment()
{
    abandonMidiLearnAndCalibration();
    midiPedalRange.store ({});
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
    if (midiCalibrationActive.load())
    {
        finishPedalCalibration();
    }
    else if (midiLearnActive.load())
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
