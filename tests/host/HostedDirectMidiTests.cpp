#include "HostedTreadmoor.h"
#include "ParameterIDs.h"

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
            TreadmoorHost::findParameterState (tree, ParameterIDs::pedal)->setAttribute ("value", startPedal);
            auto* directMidi = tree.getChildByName ("DIRECT_MIDI");
            ASSERT_NE (directMidi, nullptr);
            directMidi->setAttribute ("enabled", 1);
            directMidi->setAttribute ("cc", 11);
            directMidi->setAttribute ("channel", 3);
        });

        plugin->prepareToPlay (sampleRate, blockSize);
    }

    float pedal() const { return parameter (ParameterIDs::pedal).getValue(); }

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
    EXPECT_EQ (parameter (ParameterIDs::directMidiEnable).getValue(), 1.0f);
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

// What the host hears of a parameter: gestures and values, in order.
class ParameterEvents : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterEvents (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterEvents() override { parameter.removeListener (this); }

    juce::StringArray events;

private:
    void parameterValueChanged (int, float value) override { events.add ("value " + juce::String (value, 4)); }
    void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
};

// A headless or offline host runs no message loop while it processes: the sound still follows the
// controller at its sample, and the host learns the move when the plug-in's timer can run.
TEST_F (HostedDirectMidi, ControllerMovesTheSoundAtItsSampleWithoutAMessageLoop)
{
    constexpr int block = 512;
    constexpr int at = 100;
    plugin->prepareToPlay (sampleRate, block);

    const auto dcBlock = [this] (const juce::MidiBuffer& midi)
    {
        juce::AudioBuffer<float> buffer (2, block);

        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, block);

        auto copy = midi;
        plugin->processBlock (buffer, copy);
        return std::vector<float> (buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
    };

    const auto controllerAt = [] (int channel, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, 11, value), at);
        return midi;
    };

    const auto resting = dcBlock ({}).back();
    ASSERT_NEAR (resting, startPedal, 1.0e-6f);  // the default curve: the gain is the pedal

    auto gains = dcBlock (controllerAt (3, 64));

    for (int i = 0; i < 3; ++i)
    {
        const auto more = dcBlock ({});
        gains.insert (gains.end(), more.begin(), more.end());
    }

    // Steady up to the controller's sample, then a 20 ms ramp to 64 / 127 as "Position" will hold it. A
    // ramp step is 3e-4, so the tolerance of the repeated additions' rounding still tells samples apart.
    constexpr float target = 0.5039f;

    for (int i = 0; i < at; ++i)
        ASSERT_EQ (gains[(size_t) i], resting) << "sample " << i;

    for (int i = 0; i < rampSamples; ++i)
        ASSERT_NEAR (gains[(size_t) (at + i)], resting + (target - resting) * (float) (i + 1) / (float) rampSamples, 1.0e-5f)
            << "sample " << at + i;

    const auto arrived = gains[(size_t) (at + rampSamples - 1)];
    EXPECT_NEAR (arrived, target, 1.0e-6f);
    EXPECT_EQ (gains.back(), arrived);
    EXPECT_FLOAT_EQ (pedal(), startPedal);  // the host has not been told yet

    // The same controller on channel 4 changes nothing.
    for (const auto gain : dcBlock (controllerAt (4, 127)))
        ASSERT_EQ (gain, arrived);

    // The message loop runs: "Position" reaches 64 / 127 in one gesture, and the sound stays where it is.
    const ParameterEvents heard (parameter (ParameterIDs::pedal));
    EXPECT_TRUE (runMessageLoopUntil ([this] { return std::abs (pedal() - target) < 0.00005f; }, 100 * tickMs))
        << "pedal is " << pedal();
    runMessageLoopUntil ([] { return false; }, 5 * tickMs);
    EXPECT_EQ (heard.events, (juce::StringArray { "begin", "value 0.5039", "end" }));

    for (int i = 0; i < 4; ++i)
        for (const auto gain : dcBlock ({}))
            ASSERT_EQ (gain, arrived);
}

TEST_F (HostedDirectMidi, SwitchedOffAssignmentIgnoresItsController)
{
    parameter (ParameterIDs::directMidiEnable).setValue (0.0f);
    processDc();

    sendController (3, 11, 127);
    runMessageLoopUntil ([] { return false; }, 10 * tickMs);
    EXPECT_FLOAT_EQ (pedal(), startPedal);
}
}
