// Direct MIDI's record in the saved state: DIRECT_MIDI, or the root properties older versions wrote.
#include "DirectMidi.h"

#include "ParameterIDs.h"

#include <optional>

namespace
{
const juce::Identifier recordType { "DIRECT_MIDI" };
const juce::Identifier enabledProperty { "enabled" };
const juce::Identifier controllerProperty { "cc" };
const juce::Identifier channelProperty { "channel" };
const juce::Identifier lowProperty { "low" };
const juce::Identifier highProperty { "high" };
const juce::Identifier programChangeProperty { "programChange" };

// The older layout's numbers: a whole number, or a fraction of minimum..maximum written with a point.
int parseLegacyIntegerValue (const juce::var& value, int minimum, int maximum)
{
    if (value.isVoid())
        return minimum - 1;

    const auto text = value.toString().trim();
    auto x = text.getDoubleValue();

    if (x >= 0.0 && x <= 1.0 && text.containsAnyOf (".eE"))
        x = x * (maximum - minimum) + minimum;

    return juce::roundToInt (x);
}

// A whole number written as such ("3", " 124 "); anything else, "3.5", "1e2" or "x", is no number.
std::optional<int> parseStoredControllerValue (const juce::var& value, int whenAbsent)
{
    if (value.isVoid())
        return whenAbsent;

    const auto text = value.toString().trim();
    const auto digits = text.trimCharactersAtStart ("-");

    // Four digits are plenty for 0 to 127 and keep the reading clear of overflow.
    if (digits.isEmpty() || digits.length() > 4 || text.length() - digits.length() > 1 || ! digits.containsOnly ("0123456789"))
        return std::nullopt;

    return text.getIntValue();
}

// The pedal's calibrated range, when the stored one can be a pedal's travel; the full range otherwise.
MidiPedalRange readPedalRange (const juce::ValueTree& record)
{
    const auto low = parseStoredControllerValue (record.getProperty (lowProperty), 0);
    const auto high = parseStoredControllerValue (record.getProperty (highProperty), 127);

    if (! low || ! high)
        return {};

    const MidiPedalRange stored { *low, *high };
    return stored.isUsable() ? stored : MidiPedalRange {};
}
}

bool DirectMidi::restore (juce::ValueTree& state)
{
    bool on = false;

    if (const auto record = state.getChildWithName (recordType); record.isValid())
    {
        const int cc = record.getProperty (controllerProperty, -1);
        const int storedChannel = record.getProperty (channelProperty, 0);
        const bool storedEnabled = record.getProperty (enabledProperty, false);
        const auto ccValid = cc >= 0 && cc <= 127;
        const auto channelValid = storedChannel >= 0 && storedChannel <= 16;

        on = storedEnabled && ccValid && channelValid;

        // A range without a controller belongs to no pedal.
        assign (ccValid ? cc : -1, channelValid ? storedChannel : 0, ccValid ? readPedalRange (record) : MidiPedalRange {});
        programChangeSelects.store (record.getProperty (programChangeProperty, false));
    }
    else
    {
        const auto cc = parseLegacyIntegerValue (state.getProperty ("midiCC"), -1, 127);
        const auto storedChannel = parseLegacyIntegerValue (state.getProperty ("midiChannel"), 0, 16);

        on = cc >= 0 && cc <= 127 && storedChannel >= 0 && storedChannel <= 16;
        assign (on ? cc : -1, on ? storedChannel : 0);
        programChangeSelects.store (false);
        state.removeProperty ("midiCC", nullptr);
        state.removeProperty ("midiChannel", nullptr);
    }

    enabled.store (on);
    write (state);
    return on;
}

void DirectMidi::applyRestoredSwitch (bool on)
{
    if (auto* enable = parameters.getParameter (ParameterIDs::directMidiEnable))
    {
        const auto normalised = enable->convertTo0to1 (on ? 1.0f : 0.0f);
        const auto changed = ! juce::exactlyEqual (enable->getValue(), normalised);
        enable->setValue (normalised);

        // The parameter tree keeps its own copy of the value; left behind, a later host move back to
        // that copy would look like no change and never reach the listener.
        parameters.getRawParameterValue (ParameterIDs::directMidiEnable)->store (on ? 1.0f : 0.0f);

        // A record can switch Direct MIDI on beside a saved "directMidiEnable" of 0: the host hears of it
        // as of every other restored value. The tree's copy already holds the value, so the tree takes
        // this for no change, and its saved value stays as the state had it.
        if (changed)
            enable->sendValueChangedMessageToListeners (normalised);
    }

    enabled.store (on);
}

void DirectMidi::write (juce::ValueTree& state) const
{
    auto record = state.getChildWithName (recordType);

    if (! record.isValid())
    {
        record = juce::ValueTree (recordType);
        state.appendChild (record, nullptr);
    }

    record.setProperty (enabledProperty, enabled.load(), nullptr);
    record.setProperty (controllerProperty, controller.load(), nullptr);
    record.setProperty (channelProperty, channel.load(), nullptr);

    // Only a calibrated range is written, so that a state without one is exactly what it always was.
    if (const auto saved = range.load(); saved.isFull())
    {
        record.removeProperty (lowProperty, nullptr);
        record.removeProperty (highProperty, nullptr);
    }
    else
    {
        record.setProperty (lowProperty, saved.low, nullptr);
        record.setProperty (highProperty, saved.high, nullptr);
    }

    // Written only when on, likewise; older versions ignore it.
    if (programChangeSelects.load())
        record.setProperty (programChangeProperty, true, nullptr);
    else
        record.removeProperty (programChangeProperty, nullptr);
}
