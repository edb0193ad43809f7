// treadmoor-render with the player's presets: --preset with a preset file or a preset's name in the
// player's folder, and --save-preset, run as a user runs them.
#include "CommandLineToolTest.h"
#include "PresetTexts.h"
#include "ScopedEnvironment.h"

namespace
{
// Fixture whose tests each get a private XDG_DATA_HOME, so the tool this test starts looks for the
// player's presets only under this test's folder and never sees a real user's presets.
class RenderToolPresets : public CommandLineToolTest
{
protected:
    // The environment variable is set after the base SetUp and lives until TearDown, so every
    // render in a test sees the same player's folder.
    void SetUp() override
    {
        // The base class is set up first because the next line reads folder from it.
        CommandLineToolTest::SetUp();
        // The player's folder of this test alone, for the tool this test starts.
        dataHome = std::make_unique<ScopedEnvironment> ("XDG_DATA_HOME", folder.getChildFile ("data").getFullPathName().toRawUTF8());
    }

    void TearDown() override
    {
        // Undone first, in reverse order of SetUp, so the variable is gone before the base class
        // tears its folder down.
        dataHome.reset();
        CommandLineToolTest::TearDown();
    }

    ToolResult render (const juce::StringArray& arguments) const
    {
        // Every render gets the VST3 bundle, a tenth of a second and out.wav as output, and the
        // test's own arguments follow them.
        juce::StringArray renderArguments { "--plugin", TREADMOOR_VST3_BUNDLE, "--seconds", "0.1", "--output", path ("out.wav") };
        renderArguments.addArray (arguments);
        return runTool (TREADMOOR_RENDER_TOOL, renderArguments);
    }

    // The folder where the tool looks up a preset given by name, beneath the XDG_DATA_HOME set in
    // SetUp; the unknown-preset message in FindsThePlayersPresetsByNameInAnyCase prints this same
    // path.
    juce::File playersFolder() const { return folder.getChildFile ("data/Treadmoor/Presets"); }

    // Creates any missing parent folders first, and returns the file so a call can sit inside an
    // argument list.
    juce::File writeFile (const juce::File& file, const juce::String& text) const
    {
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
        return file;
    }

    std::unique_ptr<ScopedEnvironment> dataHome;
};

// Takes the first PARAM child whose id matches. If none matches it records a failure and returns
// 0.0, so a missing parameter cannot pass a check that expects 0.
double valueIn (const juce::XmlElement& preset, const char* parameterId)
{
    for (const auto* child : preset.getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == parameterId)
            return child->getDoubleAttribute ("value");

    ADD_FAILURE() << "no " << parameterId;
    return 0.0;
}

TEST_F (RenderToolPresets, AppliesAPresetFileAndSavesWhatThePluginHolds)
{
    // Written outside the player's folder, so the tool has to find it by its full path.
    const auto warmSwell = writeFile (folder.getChildFile ("Warm Swell.treadmoorpreset"), warmSwellPresetText);

    const auto result = render ({ "--preset", warmSwell.getFullPathName(), "--save-preset", path ("Encore.treadmoorpreset") });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    // The name printed comes from the preset's text; FindsThePlayersPresetsByNameInAnyCase shows
    // the same name for a file called whatever.
    EXPECT_TRUE (result.output.contains ("preset:   \"Warm Swell\" from " + warmSwell.getFullPathName() + "\n")) << result.output;
    EXPECT_TRUE (result.output.contains ("Min -60.0 dB, Max -3.5 dB")) << result.output;
    EXPECT_TRUE (result.output.contains ("Reverse On")) << result.output;
    EXPECT_TRUE (result.output.contains ("saved:    " + path ("Encore.treadmoorpreset") + " (preset)")) << result.output;

    // The preset saved is named after its file and holds the values the plug-in took.
    const auto saved = juce::parseXML (folder.getChildFile ("Encore.treadmoorpreset"));
    ASSERT_NE (saved, nullptr);
    // The saved preset takes its name from the --save-preset file, not from the preset that was
    // applied.
    EXPECT_EQ (saved->getStringAttribute ("name"), "Encore");
    EXPECT_EQ (saved->getIntAttribute ("formatVersion"), 1);
    EXPECT_NEAR (valueIn (*saved, "heelDb"), -60.0, 1.0e-5);
    EXPECT_NEAR (valueIn (*saved, "toeDb"), -3.5, 1.0e-5);
    EXPECT_NEAR (valueIn (*saved, "curveTaper"), 0.3, 1.0e-5);
    EXPECT_NEAR (valueIn (*saved, "curveFocus"), -0.44, 1.0e-5);
    EXPECT_EQ (valueIn (*saved, "invert"), 1.0);

    // A factory preset changed by --set, saved and applied again, gives the same settings.
    const auto changed = render ({ "--preset", "3", "--set", "heelDb=-40", "--save-preset", path ("Swell.treadmoorpreset") });
    ASSERT_EQ (changed.exitCode, 0) << changed.output;
    const auto again = render ({ "--preset", path ("Swell.treadmoorpreset") });
    ASSERT_EQ (again.exitCode, 0) << again.output;
    const auto settingsOf = [] (const juce::String& output) { return output.fromFirstOccurrenceOf ("settings: ", false, false).upToFirstOccurrenceOf ("\n", false, false); };
    EXPECT_TRUE (settingsOf (changed.output).contains ("Min -40.0 dB")) << changed.output;
    // Only the settings line is compared: loading the saved file gives exactly what the first run
    // held, its changed heel level included.
    EXPECT_EQ (settingsOf (again.output), settingsOf (changed.output));
}

TEST_F (RenderToolPresets, FindsThePlayersPresetsByNameInAnyCase)
{
    // The file name has nothing to do with the name in its text, so finding it by "warm SWELL"
    // shows the lookup matches the name inside the file, without regard to case.
    const auto stored = writeFile (playersFolder().getChildFile ("whatever.treadmoorpreset"), warmSwellPresetText);

    const auto result = render ({ "--preset", "warm SWELL", "--set", "toeDb=-6" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("preset:   \"Warm Swell\" from " + stored.getFullPathName() + ", changed by --set\n")) << result.output;
    EXPECT_TRUE (result.output.contains ("Min -60.0 dB, Max -6.0 dB")) << result.output;

    // A name that matches no file and no preset exits with code 2. The message lists the player's
    // folder and the names found there, and the factory presets are listed as well.
    const auto unknown = render ({ "--preset", "Cold Swell" });
    EXPECT_EQ (unknown.exitCode, 2);
    EXPECT_TRUE (unknown.output.contains ("unknown preset \"Cold Swell\": no such preset file, nor preset in " + playersFolder().getFullPathName()
                                          + " (\"Warm Swell\")")) << unknown.output;
    EXPECT_TRUE (unknown.output.contains ("3 Maximum Swell")) << unknown.output;
}

TEST_F (RenderToolPresets, RefusesPresetFilesItCannotUseAndSavesItCannotMake)
{
    // Each case damages a copy of the Warm Swell text or gives a --save-preset target the tool
    // must refuse; the exit code differs from case to case, so each one is checked exactly.
    const struct
    {
        const char* description;
        juce::String presetText;  // empty: no --preset
        const char* savePreset;   // nullptr: no --save-preset
        int exitCode;
        const char* message;
    } cases[] {
        { "a newer format", juce::String (warmSwellPresetText).replace ("formatVersion=\"1\"", "formatVersion=\"2\""), nullptr, 1,
          "a newer Treadmoor wrote it" },
        { "cut short", juce::String (warmSwellPresetText).dropLastCharacters (8), nullptr, 1, "it is not whole UTF-8 XML (cut short?)" },
        { "a value out of range", juce::String (warmSwellPresetText).replace ("\"-60\"", "\"6\""), nullptr, 1,
          "its heelDb is outside the parameter's range" },
        { "saved over the output", {}, "out.wav", 2, "would overwrite another file of the render" },
        { "saved into no folder", {}, "missing/Warm.treadmoorpreset", 2, "the folder of --save-preset" },
        { "saved without a name", {}, "  .treadmoorpreset", 1, "the preset is named after its file, which needs a name" },
    };

    // Each case that has preset text rewrites the same bad.treadmoorpreset file, so no case
    // inherits another's file.
    for (const auto& bad : cases)
    {
        SCOPED_TRACE (bad.description);
        juce::StringArray arguments;

        if (bad.presetText.isNotEmpty())
            arguments.addArray ({ "--preset", writeFile (folder.getChildFile ("bad.treadmoorpreset"), bad.presetText).getFullPathName() });

        if (bad.savePreset != nullptr)
            arguments.addArray ({ "--save-preset", path (bad.savePreset) });

        const auto result = render (arguments);
        EXPECT_EQ (result.exitCode, bad.exitCode) << result.output;
        EXPECT_TRUE (result.output.contains (bad.message)) << result.output;
        // No failing case may report a saved preset.
        EXPECT_FALSE (result.output.contains ("saved:")) << result.output;
    }
}
}
