#include "DirectMidiFixture.h"
#include "editor/DirectMidiControls.h"

// A pedal calibration meeting the host's state and programs: a restore abandons the sweep and keeps the
// restored range, a save during the sweep keeps the range in force until Done, and a program change
// leaves the sweep running, since a preset sets the levels and the curve, not the pedal.
namespace
{
using Range = DirectMidiFixture::Range;

constexpr Range calibratedBefore { 3, 124 };

class PedalCalibrationState : public DirectMidiFixture
{
protected:
    // CC 11 on channel 3, with the range a sweep before this one took, and a new sweep started.
    PedalCalibrationState()
    {
        restore (TreadmoorStateBlocks::calibratedPedal());
        processor.getDirectMidi().calibrate();
    }

    void sweep (std::initializer_list<int> values)
    {
        for (const auto value : values)
            processMidi (MidiEvents::raw ({ MidiEvents::controller (3, 11, value) }));

        processor.getDirectMidi().flush();
    }

    juce::String savedDirectMidi() { return directMidiElementOf (save()); }
};
} // namespace

TEST_F (PedalCalibrationState, ARestoreDuringTheSweepAbandonsItAndKeepsTheRestoredRange)
{
    ASSERT_EQ (processor.getDirectMidi().status().range, calibratedBefore);
    sweep ({ 20, 90 });

    auto restored = TreadmoorStateBlocks::calibratedPedal();
    restored.getChildWithName ("DIRECT_MIDI").setProperty ("low", 10, nullptr).setProperty ("high", 100, nullptr);
    restore (restored);

    EXPECT_FALSE (processor.getDirectMidi().status().isCalibrating());
    EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: CC 11 (10-100)");
    EXPECT_EQ (DirectMidiControls::learnButtonText (processor.getDirectMidi().status()), "Clear");

    // The pedal goes on moving, and Done comes too late: neither changes the restored range, and no
    // notice says the sweep was too short.
    sweep ({ 0, 127 });
    processor.getDirectMidi().finishCalibration();
    EXPECT_EQ (processor.getDirectMidi().status().range, (Range { 10, 100 }));
    EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: CC 11 (10-100)");
}

TEST_F (PedalCalibrationState, ASaveDuringTheSweepKeepsTheRangeInForceAndTheSweepGoesOn)
{
    sweep ({ 20, 90 });
    EXPECT_EQ (savedDirectMidi(), "<DIRECT_MIDI enabled=\"1\" cc=\"11\" channel=\"3\" low=\"3\" high=\"124\"/>");

    EXPECT_TRUE (processor.getDirectMidi().status().isCalibrating());
    sweep ({ 5 });
    processor.getDirectMidi().finishCalibration();
    EXPECT_EQ (processor.getDirectMidi().status().range, (Range { 5, 90 }));
    EXPECT_EQ (savedDirectMidi(), "<DIRECT_MIDI enabled=\"1\" cc=\"11\" channel=\"3\" low=\"5\" high=\"90\"/>");

    // A pedal with no range yet saves none while it is swept.
    processor.getDirectMidi().resetRange();
    processor.getDirectMidi().calibrate();
    sweep ({ 0, 127 });
    EXPECT_EQ (savedDirectMidi(), "<DIRECT_MIDI enabled=\"1\" cc=\"11\" channel=\"3\"/>");
}

TEST_F (PedalCalibrationState, AProgramChangeDuringTheSweepLeavesItRunning)
{
    sweep ({ 30, 70 });
    processor.setCurrentProgram (4);

    EXPECT_TRUE (processor.getDirectMidi().status().isCalibrating());
    EXPECT_EQ (DirectMidiControls::learnButtonText (processor.getDirectMidi().status()), "Done");
    EXPECT_EQ (processor.getDirectMidi().status().range, calibratedBefore);

    // What was swept before the change and after it both count.
    sweep ({ 110 });
    processor.getDirectMidi().finishCalibration();
    EXPECT_EQ (processor.getDirectMidi().status().range, (Range { 30, 110 }));
    EXPECT_EQ (processor.getCurrentProgram(), 4);
}
