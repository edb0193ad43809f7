#include "FactoryPresets.h"
#include "HostedTreadmoor.h"

// The factory presets as hosts' preset browsers offer them, applied as hosts apply them: a VST3 preset
// file through the VST3 SDK's preset reader, which checks the class ID and hands the file's component
// state to the plug-in; an LV2 preset from the bundle's Turtle through lilv, which hands its state to the
// plug-in's state interface. Each gives exactly the preset's values, in the plug-in and as the host sees
// them, whatever the instance held before. A VST3 preset file is a whole state, so the pedal and Direct
// MIDI become a new instance's; an LV2 preset selects the preset as the plug-in's selector does, so they stay.
namespace
{
struct PresetFormat
{
    const char* name;
    juce::File bundle;
    // Applies the named preset to the instance as a host does; false when the host cannot.
    bool (*apply) (juce::AudioPluginInstance&, const juce::String& presetName);
    bool keepsPedalAndDirectMidi;
};

bool applyVst3PresetFile (juce::AudioPluginInstance& instance, const juce::String& presetName)
{
    juce::MemoryBlock file;
    auto* vst3 = instance.getVST3Client();

    return vst3 != nullptr
           && juce::File (TREADMOOR_VST3_PRESET_DIR).getChildFile (presetName + ".vstpreset").loadFileAsData (file)
           && vst3->setPreset (file);
}

// JUCE's LV2 hosting offers the bundle's presets as its programs.
bool applyLv2Preset (juce::AudioPluginInstance& instance, const juce::String& presetName)
{
    for (int i = 0; i < instance.getNumPrograms(); ++i)
    {
        if (instance.getProgramName (i) == presetName)
        {
            instance.setCurrentProgram (i);
            return true;
        }
    }

    return false;
}

class FactoryPresetsInHosts : public HostedTreadmoor
{
protected:
    // Settings far from every preset, with the pedal followed by CC 11 on channel 3.
    void moveAwayFromThePresets() const
    {
        editState ([] (juce::XmlElement& tree)
        {
            const std::pair<const char*, double> values[] {
                { "pedal", 0.37 }, { "heelDb", -30.0 }, { "toeDb", 6.0 }, { "curveTaper", 0.5 }, { "curveFocus", 0.9 }, { "invert", 1.0 },
            };

            for (const auto& [id, value] : values)
                TreadmoorHost::findParameterState (tree, id)->setAttribute ("value", value);

            auto* directMidi = tree.getChildByName ("DIRECT_MIDI");
            directMidi->setAttribute ("enabled", 1);
            directMidi->setAttribute ("cc", 11);
            directMidi->setAttribute ("channel", 3);
        });
    }

    double storedValue (juce::XmlElement& tree, const char* id) const
    {
        auto* child = TreadmoorHost::findParameterState (tree, id);
        return child != nullptr ? child->getDoubleAttribute ("value", -1000.0) : -1000.0;
    }

    // What a host sees of the levels, the curve and the pedal, normalised: -96 dB and 0 dB at 0 and 2/3 of
    // their ranges, taper and focus from -1..1.
    bool hostSees (const TreadmoorFactoryPresets::Entry& preset, float pedal) const
    {
        TreadmoorHost::catchUpWithPlugin (*plugin);
        const std::pair<const char*, float> expected[] {
            { "heelDb", 0.0f }, { "toeDb", 24.0f / 36.0f }, { "curveTaper", (preset.curveTaper + 1.0f) / 2.0f },
            { "curveFocus", (preset.curveFocus + 1.0f) / 2.0f }, { "invert", preset.invert ? 1.0f : 0.0f }, { "pedal", pedal },
        };

        for (const auto& [id, value] : expected)
            if (std::abs (parameter (id).getValue() - value) > 1.0e-6f)
                return false;

        return true;
    }
};

class EachFormat : public FactoryPresetsInHosts, public testing::WithParamInterface<PresetFormat>
{
protected:
    juce::File bundle() const override { return GetParam().bundle; }
};

INSTANTIATE_TEST_SUITE_P (FactoryPresets, EachFormat,
                          testing::Values (PresetFormat { "VST3", juce::File (TREADMOOR_VST3_BUNDLE), applyVst3PresetFile, false },
                                           PresetFormat { "LV2", juce::File (TREADMOOR_LV2_BUNDLE), applyLv2Preset, true }),
                          [] (const auto& formatInfo) { return std::string (formatInfo.param.name); });

TEST_P (EachFormat, EachPresetGivesExactlyItsValues)
{
    for (int index = 0; index < (int) TreadmoorFactoryPresets::table.size(); ++index)
    {
        const auto& preset = TreadmoorFactoryPresets::table[(size_t) index];
        SCOPED_TRACE (juce::String ("preset ") + preset.name);

        moveAwayFromThePresets();
        ASSERT_TRUE (GetParam().apply (*plugin, preset.name));

        const auto tree = TreadmoorHost::readPluginState (*plugin);
        ASSERT_NE (tree, nullptr);

        // The five values exactly as the preset holds them (stored as the parameters round them to steps).
        EXPECT_NEAR (storedValue (*tree, "heelDb"), preset.heelDb, 1.0e-6);
        EXPECT_NEAR (storedValue (*tree, "toeDb"), preset.toeDb, 1.0e-6);
        EXPECT_NEAR (storedValue (*tree, "curveTaper"), preset.curveTaper, 1.0e-6);
        EXPECT_NEAR (storedValue (*tree, "curveFocus"), preset.curveFocus, 1.0e-6);
        EXPECT_EQ (storedValue (*tree, "invert") >= 0.5, preset.invert);

        // The selector shows the preset; the pedal and Direct MIDI stay, or are as a newly loaded plug-in has them.
        const auto keeps = GetParam().keepsPedalAndDirectMidi;
        const auto pedal = keeps ? 0.37f : 1.0f;
        EXPECT_EQ (tree->getIntAttribute ("currentProgram", -2), index);
        EXPECT_EQ (tree->getIntAttribute ("lastSelectedFactoryPreset", -2), index);
        EXPECT_EQ (tree->getStringAttribute ("userPresetName", "absent"), "");
        EXPECT_NEAR (storedValue (*tree, "pedal"), pedal, 1.0e-6);
        const auto* directMidi = tree->getChildByName ("DIRECT_MIDI");
        ASSERT_NE (directMidi, nullptr);
        EXPECT_EQ (directMidi->getIntAttribute ("enabled", -2), keeps ? 1 : 0);
        EXPECT_EQ (directMidi->getIntAttribute ("cc", -2), keeps ? 11 : -1);

        // An LV2 host learns the values from the blocks that follow.
        EXPECT_TRUE (runMessageLoopUntil ([&] { return hostSees (preset, pedal); }, 20000))
            << "the host sees taper " << parameter ("curveTaper").getValue() << ", focus "
            << parameter ("curveFocus").getValue() << ", pedal " << parameter ("pedal").getValue();
    }
}

// A VST3 host checks the file's class ID against the plug-in's, so an ID that went wrong would show no preset.
TEST_F (FactoryPresetsInHosts, AVst3PresetFileForAnotherPlugInIsRefused)
{
    moveAwayFromThePresets();
    const auto before = TreadmoorHost::readPluginState (*plugin)->toString();

    juce::MemoryBlock linear;
    ASSERT_TRUE (juce::File (TREADMOOR_VST3_PRESET_DIR).getChildFile ("Linear.vstpreset").loadFileAsData (linear));
    auto anotherPlugin = linear;
    anotherPlugin[8] = 'F';  // the class ID's first digit

    EXPECT_FALSE (plugin->getVST3Client()->setPreset (anotherPlugin));
    EXPECT_EQ (TreadmoorHost::readPluginState (*plugin)->toString(), before);
    EXPECT_TRUE (plugin->getVST3Client()->setPreset (linear));
    EXPECT_NE (TreadmoorHost::readPluginState (*plugin)->toString(), before);
}
}
