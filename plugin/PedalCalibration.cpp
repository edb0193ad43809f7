// Calibrating a Direct MIDI pedal's range, and the editor's texts for the feature.
#include "PluginProcessor.h"

void TreadmoorAudioProcessor::startMidiLearn()
{
    cancelPedalCalibration();
    setDirectMidiEnabled (true);
    midiLearnActive.store (true);
}

void TreadmoorAudioProcessor::startPedalCalibration()
{
    // The sound keeps following the pedal during the sweep, so Direct MIDI is on for it, as for a learn.
    setDirectMidiEnabled (true);
    sweepTooShortUntilMs.store (0);
    midiCalibrationSweep.store (MidiPedalRange::nothingSeen());

    if (midiCc.load() < 0 || midiCc.load() > 127)
        midiLearnActive.store (true);

    midiCalibrationActive.store (true, std::memory_order_release);
}

void TreadmoorAudioProcessor::finishPedalCalibration()
{
    // A controller caught just before the end is assigned first, so that its sweep counts.
    flushPendingMidiParameterUpdates();

    if (! midiCalibrationActive.exchange (false, std::memory_order_acq_rel))
        return;

    cancelMidiLearn();

    const auto swept = midiCalibrationSweep.load (std::memory_order_relaxed);
    const auto cc = midiCc.load();

    if (cc >= 0 && cc <= 127 && swept.isUsable())
        midiPedalRange.store (swept);
    else
        sweepTooShortUntilMs.store (juce::Time::currentTimeMillis() + sweepTooShortNoticeMs);
}

void TreadmoorAudioProcessor::cancelPedalCalibration() noexcept
{
    midiCalibrationActive.store (false);
}

void TreadmoorAudioProcessor::resetMidiPedalRange() noexcept
{
    midiPedalRange.store ({});
}

void TreadmoorAudioProcessor::abandonMidiLearnAndCalibration() noexcept
{
    cancelPedalCalibration();
    cancelMidiLearn();
}

juce::String TreadmoorAudioProcessor::getDirectMidiToggleText() const
{
    const auto cc = midiCc.load();

    if (midiCalibrationActive.load())
        return "Direct MIDI: Sweep the pedal...";

    if (midiLearnActive.load())
        return "Direct MIDI: Listening...";

    if (juce::Time::currentTimeMillis() < sweepTooShortUntilMs.load())
        return "Direct MIDI: Sweep too short";  // and the range shown after it is the one kept

    if (cc < 0 || cc > 127)
        return "Direct MIDI: Unassigned";

    const auto range = midiPedalRange.load();
    const auto text = "Direct MIDI: CC " + juce::String (cc);

    return range.isFull() ? text : text + " (" + juce::String (range.low) + "-" + juce::String (range.high) + ")";
}

juce::String TreadmoorAudioProcessor::getLearnButtonText() const
{
    if (midiCalibrationActive.load())
        return "Done";

    if (midiLearnActive.load())
        return "Cancel";

    return midiCc.load() < 0 ? "Learn" : "Clear";
}
