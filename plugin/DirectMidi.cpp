#include "DirectMidi.h"

#include "ParameterIDs.h"

#include <algorithm>

DirectMidi::DirectMidi (juce::AudioProcessorValueTreeState& p, ParameterGestures& g)
    : parameters (p), gestures (g), pedalParameter (*p.getParameter (ParameterIDs::pedal))
{
    if (auto* enable = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter (ParameterIDs::directMidiEnable)))
    {
        enabled.store (enable->get());

        // The parameter tree takes its first notification for a change even when the value is its own, and
        // would then save the switch a restore sets (applyRestoredSwitch) in place of the stored value. This
        // one, made while nobody listens yet, leaves the later one to the host alone.
        enable->sendValueChangedMessageToListeners (enable->get() ? 1.0f : 0.0f);
    }

    fillPositions ({});
}

//==============================================================================
DirectMidi::Snapshot DirectMidi::snapshot() const noexcept
{
    Snapshot snapshot;
    snapshot.enabled = enabled.load (std::memory_order_acquire);
    snapshot.channel = channel.load (std::memory_order_acquire);
    snapshot.controller = controller.load (std::memory_order_acquire);
    snapshot.scans = snapshot.enabled || learnActive.load (std::memory_order_acquire);
    snapshot.calibrating = calibrationActive.load (std::memory_order_acquire);
    // A sweep takes the pedal's every message; presets wait until it is done.
    snapshot.programChanges = snapshot.enabled && ! snapshot.calibrating && programChangeSelects.load (std::memory_order_acquire);
    snapshot.range = range.load (std::memory_order_acquire);
    return snapshot;
}

int DirectMidi::scan (const juce::MidiMessageMetadata& event, const Snapshot& snapshot) noexcept
{
    // Only complete controller messages; anything else, including SysEx and truncated events, is skipped.
    if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0xb0)
        return -1;

    const auto eventChannel = (event.data[0] & 0x0f) + 1;
    const int number = event.data[1];
    const int value = event.data[2];
    const auto listening = learnActive.load (std::memory_order_acquire);
    const auto assigned = snapshot.controller >= 0 && snapshot.controller <= 127 && snapshot.controller == number
                       && (snapshot.channel == 0 || snapshot.channel == eventChannel);

    if (! snapshot.enabled)
    {
        if (listening && ! learnCaptured.load (std::memory_order_acquire))
            capture (eventChannel, number);

        return -1;
    }

    if (listening)
    {
        if (! learnCaptured.load (std::memory_order_acquire))
        {
            capture (eventChannel, number);

            // Learning another controller starts it with the full range (flush).
            recordPendingPedal (value, assigned ? snapshot.range : MidiPedalRange {});

            if (snapshot.calibrating)
                recordSweptValue (value);

            // The learned controller reaches the sound through the parameter the timer sets, as it always
            // has; a position left from an earlier assignment must not hold the sound against it.
            holdsPedal = false;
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

int DirectMidi::programChangeOf (const juce::MidiMessageMetadata& event, const Snapshot& snapshot) noexcept
{
    // Only complete Program Change messages, with a program number in the MIDI range.
    if (! snapshot.programChanges || event.numBytes < 2 || (event.data[0] & 0xf0) != 0xc0 || event.data[1] > 127)
        return -1;

    const auto eventChannel = (event.data[0] & 0x0f) + 1;
    const auto anyChannel = snapshot.controller < 0 || snapshot.controller > 127 || snapshot.channel == 0;
    return anyChannel || snapshot.channel == eventChannel ? event.data[1] : -1;
}

void DirectMidi::capture (int eventChannel, int number) noexcept
{
    learnedChannel.store (eventChannel, std::memory_order_relaxed);
    learnedController.store (number, std::memory_order_relaxed);
    learnCaptured.store (true, std::memory_order_release);
}

void DirectMidi::recordPendingPedal (int value, MidiPedalRange pedalRange) noexcept
{
    pendingPedal.store (pedalRange.positionOf (value), std::memory_order_relaxed);
    hasPendingPedal.store (true, std::memory_order_release);
}

// A compare-and-swap rather than a plain store: a calibration started between the load and the write
// begins from nothing seen, and must not inherit what this thread read from the one before it.
void DirectMidi::recordSweptValue (int value) noexcept
{
    auto seen = calibrationSweep.load (std::memory_order_relaxed);

    for (auto widened = seen.including (value); widened != seen; widened = seen.including (value))
        if (calibrationSweep.compare_exchange_weak (seen, widened, std::memory_order_relaxed))
            break;
}

// What the "pedal" parameter holds once the timer has set it from each controller value. The audio path
// moves to exactly this position, so the parameter, snapped to its 0.0001 step, arrives where the sound
// already is and nothing moves again.
void DirectMidi::fillPositions (MidiPedalRange pedalRange) noexcept
{
    for (int value = 0; value < (int) positions.size(); ++value)
        positions[(size_t) value] = ParameterGestures::valueHeldAfterWriting (pedalParameter, pedalRange.positionOf (value));

    positionsRange = pedalRange;
}

//==============================================================================
void DirectMidi::flush()
{
    if (learnCaptured.exchange (false, std::memory_order_acquire))
    {
        const auto learnedChannelNow = learnedChannel.load();
        const auto learned = learnedController.load();

        if (learned >= 0 && learned <= 127 && learnedChannelNow >= 0 && learnedChannelNow <= 16)
        {
            // The range belongs to the pedal it was calibrated with; the same controller keeps it.
            const auto assigned = controller.load();
            const auto assignedChannel = channel.load();

            if (learned != assigned || (assignedChannel != 0 && assignedChannel != learnedChannelNow))
                range.store ({});

            controller.store (learned);
            channel.store (learnedChannelNow);
            setEnabled (true);
        }
        else
        {
            assign (-1, 0);
            cancelCalibration();  // nothing is left to calibrate
        }

        cancelLearn();
    }

    if (hasPendingPedal.exchange (false, std::memory_order_acquire))
        gestures.set (&pedalParameter, pendingPedal.load(), ParameterChangeSource::directMidi);
}

void DirectMidi::pedalMovedElsewhere() noexcept
{
    // A controller position the timer has not handed over yet is older than this move, so it is dropped
    // rather than set on top of it; the sound follows the parameter again.
    hasPendingPedal.store (false, std::memory_order_release);
    pedalMovedOutside.store (true, std::memory_order_release);
}

void DirectMidi::enabledChanged (bool on) noexcept
{
    enabled.store (on);

    if (! on)
        abandon();
}

//==============================================================================
void DirectMidi::setEnabled (bool on)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter (ParameterIDs::directMidiEnable)))
    {
        if (parameter->get() != on)
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
            parameter->endChangeGesture();
        }
    }

    enabledChanged (on);
}

void DirectMidi::toggle()
{
    setEnabled (! enabled.load());
}

void DirectMidi::learn()
{
    cancelCalibration();
    setEnabled (true);
    learnActive.store (true);
}

void DirectMidi::cancelLearn() noexcept
{
    learnCaptured.store (false);
    learnActive.store (false);
}

void DirectMidi::clear()
{
    abandon();
    range.store ({});
    channel.store (0);
    controller.store (-1);
    setEnabled (false);
}

void DirectMidi::calibrate()
{
    // The sound keeps following the pedal during the sweep, so Direct MIDI is on for it, as for a learn.
    setEnabled (true);
    sweepTooShortUntilMs.store (0);
    calibrationSweep.store (MidiPedalRange::nothingSeen());

    if (controller.load() < 0 || controller.load() > 127)
        learnActive.store (true);

    calibrationActive.store (true, std::memory_order_release);
}

void DirectMidi::finishCalibration()
{
    // A controller caught just before the end is assigned first, so that its sweep counts.
    flush();

    if (! calibrationActive.exchange (false, std::memory_order_acq_rel))
        return;

    cancelLearn();

    const auto swept = calibrationSweep.load (std::memory_order_relaxed);
    const auto assigned = controller.load();

    if (assigned >= 0 && assigned <= 127 && swept.isUsable())
        range.store (swept);
    else
        sweepTooShortUntilMs.store (juce::Time::currentTimeMillis() + sweepTooShortNoticeMs);
}

void DirectMidi::cancelCalibration() noexcept
{
    calibrationActive.store (false);
}

void DirectMidi::resetRange() noexcept
{
    range.store ({});
}

void DirectMidi::setProgramChangeSelectsPresets (bool selects) noexcept
{
    programChangeSelects.store (selects);
}

void DirectMidi::abandon() noexcept
{
    cancelCalibration();
    cancelLearn();
}

void DirectMidi::assign (int newController, int newChannel, MidiPedalRange newRange) noexcept
{
    range.store (newRange);
    controller.store (newController);
    channel.store (newChannel);
}

//==============================================================================
DirectMidi::Status DirectMidi::status() const
{
    Status status;
    const auto calibrating = calibrationActive.load();
    const auto listening = learnActive.load();

    status.phase = calibrating ? (listening ? Phase::listeningToCalibrate : Phase::calibrating)
                               : (listening ? Phase::listening : Phase::idle);
    status.controller = controller.load();
    status.channel = channel.load();
    status.range = range.load();
    status.enabled = enabled.load();
    status.sweepTooShort = juce::Time::currentTimeMillis() < sweepTooShortUntilMs.load();
    status.programChangeSelectsPresets = programChangeSelects.load();
    return status;
}

DirectMidi::Pending DirectMidi::pending() const noexcept
{
    return { learnCaptured.load(), hasPendingPedal.load(), pendingPedal.load() };
}
