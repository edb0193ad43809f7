#pragma once

#include "DirectMidi.h"

// What the Direct MIDI switch and the Learn button say, and what a click on Learn does, in each state.
namespace DirectMidiControls
{
    // "Direct MIDI: CC 11 (3-124)", "Direct MIDI: Listening...", ...
    juce::String toggleText (const DirectMidi::Status&);
    // "Learn", "Cancel", "Clear" or "Done".
    juce::String learnButtonText (const DirectMidi::Status&);

    // What a click on Learn does: it finishes a calibration (Done), cancels a learn (Cancel), learns when
    // nothing is assigned (Learn) and otherwise clears the assignment (Clear).
    enum class LearnClick
    {
        finishCalibration,
        cancelLearn,
        learn,
        clear
    };

    LearnClick learnClickAction (const DirectMidi::Status&);
    void clickLearn (DirectMidi&);
}
