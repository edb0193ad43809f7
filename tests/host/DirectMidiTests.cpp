#include "HostedTreadmoor.h"

// Direct MIDI through a host: the host sends controllers in the block's MIDI, JUCE's VST3 hosting turns
// them into the MIDI-CC parameters the plug-in's wrapper presents, and the wrapper hands them back to the
// plug-in as controller messages. The plug-in's 16 ms timer then moves the pedal as a host gesture.
namespace
{
class HostedDirectMidi : public HostedTreadmoor
{
protected:
    static constexpr float startPedal = 0.2f;
    static constexpr int tickMs = 16;

    void SetUp() override
    {
        HostedTreadmoor::SetUp();

        // A project saved with CC 11 on channel 3 assigned and the pedal at 0.2.
        editState ([] (juce::XmlElement& tree)
        {
            TreadmoorHost::findParameterState (tree, "pedal")->setAttribute ("value", startPedal);
            auto* directMidi = tree.getChildByName ("DIRECT_MIDI");
            ASSERT_NE (directMidi, nullptr);
            directMidi->setAttribute ("enabled", 1);
            directMidi->setAttribute ("cc", 11);
            directMidi->setAttribute ("channel", 3);
        });

        plugin->prepareToPlay (sampleRate, blockSize);
    }

    float pedal() const { return parameter ("pedal").getValue(); }

    void sendController (int channel, int number, int value) const
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), 0);
        processDc (blockSize, midi);
    }
};

TEST_F (HostedDirectMidi, RestoredAssignmentIsInForce)
{
    EXPECT_FLOAT_EQ (pedal(), startPedal);
    EXPECT_EQ (parameter ("directMidiEnable").getValue(), 1.0f);
}

TEST_F (HostedDirectMidi, AssignedControllerMovesThePedalWithinATick)
{
    sendController (3, 11, 64);

    // The next 16 ms tick moves it; the wait allows for a busy machine, and ends as soon as it has moved.
    EXPECT_TRUE (runMessageLoopUntil ([this] { return std::abs (pedal() - 0.5039f) < 1.0e-4f; }, 100 * tickMs))
        << "pedal is " << pedal();

    // And the audio follows the pedal the host now sees.
    processDc (2 * rampSamples);
    EXPECT_NEAR (processDc().getSample (0, 0), 64.0f / 127.0f, 1.0e-4f);
}

TEST_F (HostedDirectMidi, OtherChannelsAndControllersDoNothing)
{
    const std::pair<int, int> unassigned[] { { 4, 11 }, { 3, 12 }, { 1, 1 } };

    for (const auto& [channel, number] : unassigned)
        sendController (channel, number, 127);

    runMessageLoopUntil ([] { return false; }, 10 * tickMs);
    EXPECT_FLOAT_EQ (pedal(), startPedal);
}

TEST_F (HostedDirectMidi, SwitchedOffAssignmentIgnoresItsController)
{
    parameter ("directMidiEnable").setValue (0.0f);
    processDc();

    sendController (3, 11, 127);
    runMessageLoopUntil ([] { return false; }, 10 * tickMs);
    EXPECT_FLOAT_EQ (pedal(), startPedal);
}
}
