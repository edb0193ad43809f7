/*
 * Checks a loaded instance against what a host reads from it: its description, parameter order and
 * names, defaults and display texts, typed text parsed back to normalised values, and which bus
 * layouts it takes. Most checks run over tables, and SCOPED_TRACE names the row so that a failure
 * points at the parameter or layout concerned.
 */
#include "HostedTreadmoor.h"
#include "ParameterIDs.h"

// What a DAW sees of the plug-in: identity, parameters and their texts, and the bus layouts it accepts.
namespace
{
using HostView = HostedTreadmoor;

TEST_F (HostView, IdentifiesAsTheBrackenfoldEffect)
{
    const auto description = plugin->getPluginDescription();

    EXPECT_EQ (description.name, "Treadmoor");
    EXPECT_EQ (description.manufacturerName, "Brackenfold");
    EXPECT_EQ (description.version, "1.0.9");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.category, "Fx");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    // One program at most: the factory presets are the editor's, not a host program list.
    EXPECT_LE (plugin->getNumPrograms(), 1);
}

// One row per parameter holds the host-visible name and unit label, the normalised default, and
// the display text at the default, at 0 and at 1.
struct ParameterView
{
    const char* id;
    const char* name;
    const char* label;
    float defaultValue;  // normalised, as the host sees it
    const char* defaultText;
    const char* textAtZero;
    const char* textAtOne;
};

// Row order matters, because the layout test compares these rows with the host's parameter list
// index by index. The level texts follow the dB ranges: Min runs from -96 to 0 dB and Max from -24
// to +12 dB, so Max's default of 24/36 is 0 dB.
const ParameterView parameterViews[] {
    { ParameterIDs::pedal,            "Position",    "",   1.0f,          "100 %",     "0 %",       "100 %" },
    { ParameterIDs::heelDb,           "Min",         "dB", 0.0f,          "-96.0",     "-96.0",     "0.0" },
    { ParameterIDs::toeDb,            "Max",         "dB", 24.0f / 36.0f, "0.0",       "-24.0",     "12.0" },
    { ParameterIDs::curveTaper,       "Taper",       "",   0.33f,         "71% @ 50%", "90% @ 50%", "10% @ 50%" },
    { ParameterIDs::curveFocus,       "Focus",       "",   0.67f,         "67 %",      "0 %",       "100 %" },
    { ParameterIDs::invert,           "Reverse",     "",   0.0f,          "Off",       "Off",       "On" },
    { ParameterIDs::directMidiEnable, "Direct MIDI", "",   0.0f,          "Off",       "Off",       "On" },
};

TEST_F (HostView, ShowsSevenParametersInLayoutOrderAndOnlyTheWrappersOwnBesides)
{
    const auto& parameters = plugin->getParameters();
    // ASSERT_GE stops the test before indexing past the end when fewer parameters are present than
    // rows.
    ASSERT_GE (parameters.size(), (int) std::size (parameterViews));

    for (int i = 0; i < (int) std::size (parameterViews); ++i)
        EXPECT_EQ (parameters[i]->getName (64), parameterViews[i].name);

    // What JUCE's VST3 wrapper adds itself: a bypass switch and the MIDI-CC parameters that carry controllers.
    for (int i = (int) std::size (parameterViews); i < parameters.size(); ++i)
    {
        const auto name = parameters[i]->getName (64);
        EXPECT_TRUE (name == "Bypass" || name.startsWith ("MIDI CC ")) << name;
    }
}

TEST_F (HostView, ParametersHaveTheirNamesDefaultsAndTexts)
{
    for (const auto& view : parameterViews)
    {
        SCOPED_TRACE (view.id);
        auto& p = parameter (view.id);

        EXPECT_EQ (p.getName (64), view.name);
        EXPECT_EQ (p.getLabel(), view.label);
        EXPECT_NEAR (p.getDefaultValue(), view.defaultValue, 1.0e-6);
        // Checking getValue as well as getDefaultValue shows that a freshly loaded instance sits
        // at its defaults.
        EXPECT_NEAR (p.getValue(), view.defaultValue, 1.0e-6);
        EXPECT_EQ (p.getText (p.getValue(), 64), view.defaultText);
        EXPECT_EQ (p.getText (0.0f, 64), view.textAtZero);
        EXPECT_EQ (p.getText (1.0f, 64), view.textAtOne);
    }
}

TEST_F (HostView, SwitchesHaveTwoStates)
{
    // Two steps make a host present these two parameters as on/off switches rather than continuous
    // controls.
    EXPECT_EQ (parameter (ParameterIDs::invert).getNumSteps(), 2);
    EXPECT_EQ (parameter (ParameterIDs::directMidiEnable).getNumSteps(), 2);
}

struct TypedValue
{
    const char* id;
    const char* text;
    float normalised;
};

// Text typed into a host's parameter field, and where it puts the parameter.
const TypedValue typedValues[] {
    { ParameterIDs::pedal,            "37",        0.37f },
    { ParameterIDs::pedal,            "50 %",      0.5f },
    { ParameterIDs::heelDb,           "-24",       0.75f },
    { ParameterIDs::heelDb,           "-6.0 dB",   0.9375f },
    { ParameterIDs::toeDb,            "6",         30.0f / 36.0f },
    { ParameterIDs::curveTaper,       "50% @ 50%", 0.5f },
    { ParameterIDs::curveTaper,       "25",        (0.431f + 1.0f) / 2.0f },     // ln(0.5) / ln(0.2) on the 0.001 grid
    { ParameterIDs::curveTaper,       "95",        0.0f },                       // clamped at 90 %
    { ParameterIDs::curveFocus,       "75",        0.75f },
    { ParameterIDs::invert,           "On",        1.0f },
    { ParameterIDs::invert,           "Off",       0.0f },
    { ParameterIDs::directMidiEnable, "On",        1.0f },
};

TEST_F (HostView, ParsesTypedTextsBack)
{
    for (const auto& typed : typedValues)
    {
        SCOPED_TRACE (juce::String (typed.id) + " \"" + typed.text + "\"");
        // Each expected value follows its parameter's range. Heel "-24" gives (-24 + 96) / 96 =
        // 0.75, and toe "6" gives (6 + 24) / 36. The 1e-4 tolerance allows for rounding in such
        // values.
        EXPECT_NEAR (parameter (typed.id).getValueForText (typed.text), typed.normalised, 1.0e-4);
    }
}

struct Layout
{
    const char* description;
    juce::AudioChannelSet input;
    juce::AudioChannelSet output;
    bool accepted;
};

TEST_F (HostView, AcceptsEqualMonoOrStereoBusesOnly)
{
    // Layouts are requested with the instance released, as a host does before preparing it.
    plugin->releaseResources();

    const Layout layouts[] {
        { "mono/mono",     juce::AudioChannelSet::mono(),   juce::AudioChannelSet::mono(),   true },
        { "stereo/stereo", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true },
        { "mono/stereo",   juce::AudioChannelSet::mono(),   juce::AudioChannelSet::stereo(), false },
        { "stereo/mono",   juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(),   false },
    };

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.description);

        // Each request has exactly one input bus and one output bus; of the four rows, only equal
        // mono or stereo pairs are expected to be accepted.
        juce::AudioProcessor::BusesLayout requested;
        requested.inputBuses.add (layout.input);
        requested.outputBuses.add (layout.output);

        EXPECT_EQ (plugin->setBusesLayout (requested), layout.accepted);

        // A layout is compared only when the request was accepted; after a refusal the test makes
        // no claim about which layout is in force.
        if (layout.accepted)
        {
            EXPECT_EQ (plugin->getBusesLayout(), requested);
        }
    }
}
}
