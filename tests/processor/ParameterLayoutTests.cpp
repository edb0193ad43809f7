/*
 * Pins the processor's public surface: for each of the seven parameters its ID, version hint,
 * name, unit, range, default and type, plus their publication order, the processor's fixed
 * properties and start state, its default buses, and which bus layouts it accepts. One table
 * drives both the per-parameter test and the order check, so a row edited there changes both.
 */
#include "ProcessorTest.h"
#include "ParameterIDs.h"

namespace
{
struct ParameterCase
{
    const char* id;
    // The version hint the parameter reports, compared exactly.
    int versionHint;
    const char* name;
    const char* label;
    // Range start, end and step in parameter units, with the default in the same units.
    float start, end, interval, defaultValue;
    bool isBoolean;
};

void PrintTo (const ParameterCase& c, std::ostream* stream) { *stream << c.id; }

// Rows are in the order the processor publishes its parameters, which the order check relies on.
const ParameterCase layout[] = {
    { ParameterIDs::pedal,            1, "Position",    "",   0.0f,   1.0f,  0.0001f,  1.0f,  false },
    { ParameterIDs::heelDb,           3, "Min",         "dB", -96.0f, 0.0f,  0.1f,     -96.0f, false },
    { ParameterIDs::toeDb,            4, "Max",         "dB", -24.0f, 12.0f, 0.1f,     0.0f,  false },
    { ParameterIDs::curveTaper,       8, "Taper",       "",   -1.0f,  1.0f,  0.001f,   -0.34f, false },
    { ParameterIDs::curveFocus,       9, "Focus",       "",   -1.0f,  1.0f,  0.001f,   0.34f, false },
    { ParameterIDs::invert,           6, "Reverse",     "",   0.0f,   1.0f,  1.0f,     0.0f,  true },
    { ParameterIDs::directMidiEnable, 7, "Direct MIDI", "",   0.0f,   1.0f,  1.0f,     0.0f,  true },
};

using ParameterLayout = ProcessorTestWith<ParameterCase>;

TEST_P (ParameterLayout, MatchesTheTable)
{
    const auto& c = GetParam();
    auto& p = parameter (c.id);
    const auto& range = p.getNormalisableRange();

    EXPECT_EQ (p.getVersionHint(), c.versionHint);
    // getName (100) allows up to 100 characters, so the full name must come back.
    EXPECT_EQ (p.getName (100), c.name);
    EXPECT_EQ (p.getLabel(), c.label);
    EXPECT_EQ (range.start, c.start);
    EXPECT_EQ (range.end, c.end);
    EXPECT_FLOAT_EQ (range.interval, c.interval);
    // Skew 1 without symmetric skew means a linear range: normalised 0.5 is the midpoint, such as
    // -48 dB for the heel's -96 to 0 dB.
    EXPECT_EQ (range.skew, 1.0f);
    EXPECT_FALSE (range.symmetricSkew);
    // The default is checked twice, once converted from the normalised default and once as the raw
    // value the state holds at start.
    EXPECT_FLOAT_EQ (p.convertFrom0to1 (p.getDefaultValue()), c.defaultValue);
    EXPECT_FLOAT_EQ (rawValue (c.id), c.defaultValue);
    EXPECT_EQ (p.isBoolean(), c.isBoolean);
    EXPECT_TRUE (p.isAutomatable());
    EXPECT_FALSE (p.isMetaParameter());
    EXPECT_FALSE (p.isOrientationInverted());
    EXPECT_EQ (p.getCategory(), juce::AudioProcessorParameter::genericParameter);
}

INSTANTIATE_TEST_SUITE_P (Processor, ParameterLayout, testing::ValuesIn (layout),
                          [] (const auto& info) { return std::string (info.param.id); });

TEST_F (ProcessorTest, PublishesTheSevenParametersInOrder)
{
    const auto& all = processor.getParameters();
    // The count must match the table, so adding a parameter fails here until it gets a row.
    ASSERT_EQ (all.size(), (int) std::size (layout));

    // IDs are compared position by position, and the failure message gives the index.
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ (dynamic_cast<juce::AudioProcessorParameterWithID*> (all[i])->paramID, layout[i].id) << i;
}

TEST_F (ProcessorTest, StartsAsAnEffectOnTheFirstProgramWithDirectMidiOff)
{
    EXPECT_EQ (processor.getName(), "Treadmoor");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (processor.hasEditor());
    // One program only, at index 0.
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Direct MIDI starts off, with no controller (-1) and channel 0.
    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    EXPECT_EQ (processor.getDirectMidi().status().controller, -1);
    EXPECT_EQ (processor.getDirectMidi().status().channel, 0);
    // The host-control indicator starts unlit, at time 0.
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
}

TEST_F (ProcessorTest, HasStereoInputAndOutputBusesEnabled)
{
    // One input bus and one output bus, both stereo and enabled by default.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
}

//==============================================================================
struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet input, output;
    // False leaves the input bus list empty to test an output-only layout.
    bool hasInputBus;
    bool accepted;
};

void PrintTo (const LayoutCase& c, std::ostream* stream) { *stream << c.name; }

using BusLayouts = ProcessorTestWith<LayoutCase>;

// Accepted only when input and output are the same set and that set is mono or stereo.
TEST_P (BusLayouts, AcceptsOnlyEqualMonoOrStereo)
{
    const auto& c = GetParam();
    juce::AudioProcessor::BusesLayout layouts;

    if (c.hasInputBus)
        layouts.inputBuses.add (c.input);

    layouts.outputBuses.add (c.output);
    // Two discrete channels are refused although they are two wide, so the check compares the
    // channel set, not the count; a disabled pair and a missing input bus are refused too.
    EXPECT_EQ (processor.isBusesLayoutSupported (layouts), c.accepted);
}

using Set = juce::AudioChannelSet;

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P (Processor, BusLayouts, testing::Values (
    LayoutCase { "StereoToStereo", Set::stereo(), Set::stereo(), true, true },
    LayoutCase { "MonoToMono", Set::mono(), Set::mono(), true, true },
    LayoutCase { "MonoToStereo", Set::mono(), Set::stereo(), true, false },
    LayoutCase { "StereoToMono", Set::stereo(), Set::mono(), true, false },
    LayoutCase { "SurroundToSurround", Set::create5point1(), Set::create5point1(), true, false },
    LayoutCase { "QuadToQuad", Set::quadraphonic(), Set::quadraphonic(), true, false },
    LayoutCase { "BothDisabled", Set::disabled(), Set::disabled(), true, false },
    LayoutCase { "NoInputBusStereoOut", {}, Set::stereo(), false, false },
    LayoutCase { "DiscreteStereo", Set::discreteChannels (2), Set::discreteChannels (2), true, false }),
    [] (const auto& info) { return std::string (info.param.name); });
}
