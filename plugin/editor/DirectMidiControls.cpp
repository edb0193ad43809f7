/*
 * Turns a Direct MIDI status into the switch's label, the Learn button's label and what a click on
 * Learn does. The button's label and the click both come from learnClickAction, so the button
 * names the action a click will take. Each function checks the states in a fixed order: a
 * calibration in progress first, then a learn that is listening, then (for the switch only) a
 * sweep that was too short, then whether a controller is assigned.
 */
#include "DirectMidiControls.h"

namespace DirectMidiControls
{
juce::String toggleText (const DirectMidi::Status& status)
{
    if (status.isCalibrating())
        return "Direct MIDI: Sweep the pedal...";

    if (status.isListening())
        return "Direct MIDI: Listening...";

    if (status.sweepTooShort)
        return "Direct MIDI: Sweep too short";  // and the range shown after it is the one kept

    if (! status.isAssigned())
        return "Direct MIDI: Unassigned";

    const auto text = "Direct MIDI: CC " + juce::String (status.controller);

    // The range follows the controller number only when it is narrower than full; a full range
    // leaves the label as "Direct MIDI: CC" and the number.
    return status.range.isFull() ? text : text + " (" + juce::String (status.range.low) + "-" + juce::String (status.range.high) + ")";
}

juce::String learnButtonText (const DirectMidi::Status& status)
{
    switch (learnClickAction (status))
    {
        case LearnClick::finishCalibration: return "Done";
        case LearnClick::cancelLearn:       return "Cancel";
        case LearnClick::learn:             return "Learn";
        case LearnClick::clear:             return "Clear";
    }

    // Reached only if learnClickAction returns none of the four cases, and then the label is
    // empty.
    return {};
}

LearnClick learnClickAction (const DirectMidi::Status& status)
{
    if (status.isCalibrating())
        return LearnClick::finishCalibration;

    if (status.isListening())
        return LearnClick::cancelLearn;

    // A negative controller counts as unassigned and offers Learn; any other number, 0 included,
    // offers Clear.
    return status.controller < 0 ? LearnClick::learn : LearnClick::clear;
}

void clickLearn (DirectMidi& directMidi)
{
    switch (learnClickAction (directMidi.status()))
    {
        case LearnClick::finishCalibration: directMidi.finishCalibration(); break;
        case LearnClick::cancelLearn:       directMidi.cancelLearn(); break;
        case LearnClick::learn:             directMidi.learn(); break;
        case LearnClick::clear:             directMidi.clear(); break;
    }
}
}
