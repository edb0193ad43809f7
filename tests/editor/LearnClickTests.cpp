/*
 * Checks, for each starting state in the table, one click on the Learn button. The case's setup
 * drives DirectMidi directly, then updateDirectMidiUi relabels the window. Before clicking, the
 * test asserts the Learn text and the action learnClickAction derives from the status. After the
 * click it compares the phase, controller and enabled flag, the enable parameter, and both button
 * labels and the toggle state with the case's expected values.
 */
#include "EditorFixture.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <functional>

// The Learn button's click cycle as a transition table: from each state Direct MIDI can be in, the word the
// button shows, what a click on it does, and what the window shows at once after it, before any tick.
namespace
{
using DirectMidiControls::LearnClick;
using Phase = DirectMidi::Phase;

// from builds the starting state, and learnText and action describe that state. The fields from
// phase onwards are the expected results after the click, where a controller of -1 means none is
// assigned.
struct LearnClickCase
{
    const char* name;
    std::function<void (DirectMidi&)> from;
    const char* learnText;
    LearnClick action;

    Phase phase;
    int controller;
    bool enabled;
    const char* learnTextAfter;
    const char* toggleTextAfter;
};

// Failure output names the case, for example "Listening".
void PrintTo (const LearnClickCase& c, std::ostream* stream) { *stream << c.name; }

class LearnClickCycle : public EditorTest,
                        public testing::WithParamInterface<LearnClickCase> {};

TEST_P (LearnClickCycle, DoesWhatTheButtonSaysAndRelabelsAtOnce)
{
    const auto& c = GetParam();
    auto& directMidi = processor.getDirectMidi();
    c.from (directMidi);
    // The setup changed DirectMidi behind the editor, so the labels must be refreshed before they
    // are asserted.
    editor->updateDirectMidiUi();
    auto& learn = button ("learnButton");
    auto& toggle = button ("directMidiToggle");
    ASSERT_EQ (learn.getButtonText(), juce::String (c.learnText));
    // The derived action must agree with the table before the click, so a wrong result after the
    // click points to the click's handling.
    ASSERT_EQ (DirectMidiControls::learnClickAction (directMidi.status()), c.action);

    click (learn);

    const auto status = directMidi.status();
    EXPECT_EQ (status.phase, c.phase);
    EXPECT_EQ (status.controller, c.controller);
    EXPECT_EQ (status.enabled, c.enabled);
    // The enable parameter is read as a boolean with 0.5 as the threshold. It must follow the
    // status's enabled flag.
    EXPECT_EQ (rawValue (ParameterIDs::directMidiEnable) >= 0.5f, c.enabled);
    EXPECT_EQ (learn.getButtonText(), juce::String (c.learnTextAfter));
    EXPECT_EQ (toggle.getButtonText(), juce::String (c.toggleTextAfter));
    EXPECT_EQ (toggle.getToggleState(), c.enabled);
}

// Assigns controller 11 on the given channel and switches Direct MIDI on. The cases pass channel 3
// or 0.
void assignedOn (DirectMidi& d, int channel)
{
    d.assign (11, channel);
    d.setEnabled (true);
}

INSTANTIATE_TEST_SUITE_P (EditorWindow, LearnClickCycle, testing::Values (
    LearnClickCase { "Unassigned", [] (DirectMidi&) {}, "Learn", LearnClick::learn,
                     Phase::listening, -1, true, "Cancel", "Direct MIDI: Listening..." },
    LearnClickCase { "UnassignedOn", [] (DirectMidi& d) { d.setEnabled (true); }, "Learn", LearnClick::learn,
                     Phase::listening, -1, true, "Cancel", "Direct MIDI: Listening..." },
    LearnClickCase { "Listening", [] (DirectMidi& d) { d.learn(); }, "Cancel", LearnClick::cancelLearn,
                     Phase::idle, -1, true, "Learn", "Direct MIDI: Unassigned" },
    LearnClickCase { "ListeningWhileAssigned", [] (DirectMidi& d) { assignedOn (d, 3); d.learn(); }, "Cancel", LearnClick::cancelLearn,
                     Phase::idle, 11, true, "Clear", "Direct MIDI: CC 11" },
    LearnClickCase { "AssignedOn", [] (DirectMidi& d) { assignedOn (d, 0); }, "Clear", LearnClick::clear,
                     Phase::idle, -1, false, "Learn", "Direct MIDI: Unassigned" },
    LearnClickCase { "AssignedOff", [] (DirectMidi& d) { d.assign (11, 3); }, "Clear", LearnClick::clear,
                     Phase::idle, -1, false, "Learn", "Direct MIDI: Unassigned" },
    LearnClickCase { "Calibrating", [] (DirectMidi& d) { assignedOn (d, 3); d.calibrate(); }, "Done", LearnClick::finishCalibration,
                     Phase::idle, 11, true, "Clear", "Direct MIDI: Sweep too short" },
    LearnClickCase { "ListeningToCalibrate", [] (DirectMidi& d) { d.calibrate(); }, "Done", LearnClick::finishCalibration,
                     Phase::idle, -1, true, "Learn", "Direct MIDI: Sweep too short" }),
    [] (const auto& row) { return std::string (row.param.name); });
}
