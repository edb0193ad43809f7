/*
 * Runs the factory-preset command-line tool against a scratch folder and checks what it leaves on
 * disk. Each test builds an LV2 bundle holding a cut-down copy of the manifest JUCE writes, then
 * runs the tool with --vst3, --lv2 and --lv2-uri. The results are compared with what a freshly
 * made processor produces. componentState pulls the component chunk out of each VST3 preset file
 * so it can be compared byte for byte with stateWithPreset.
 */
#include "CommandLineToolTest.h"
#include "FactoryPresets.h"
#include "PluginProcessor.h"

// treadmoor-factory-presets run as the build runs it, on a scratch bundle and folder: the VST3 preset
// files hold the very state block the plug-in saves with each preset chosen, the LV2 presets name each
// preset's index, the LV2 manifest declares the ten instead of JUCE's one, and bad input ends with a clear
// message.
namespace
{
// Used both as the plug-in subject in the fake manifest and as the --lv2-uri value, so the tool
// recognises the bundle as this plug-in's.
const juce::String uri { "https://brackenfold.audio/plugins/treadmoor" };

// What JUCE's LV2 helper writes, cut down: the plug-in and its one program as a preset.
const juce::String juceManifest { "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                                  "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                                  "\n"
                                  "<" + uri + ">\n"
                                  "\ta lv2:Plugin ;\n"
                                  "\trdfs:seeAlso <dsp.ttl> .\n"
                                  "\n"
                                  "<" + uri + ":preset1>\n"
                                  "\ta pset:Preset ;\n"
                                  "\tlv2:appliesTo <" + uri + "> ;\n"
                                  "\trdfs:label \"Linear\" ;\n"
                                  "\tstate:state [ <" + uri + ":Program> \"0\"^^xsd:int ; ] .\n"
                                  "\n" };

class FactoryPresetTool : public CommandLineToolTest
{
protected:
    static ToolResult run (const juce::StringArray& arguments) { return runTool (TREADMOOR_FACTORY_PRESETS_TOOL, arguments); }

    // Uses EXPECT rather than ASSERT because GoogleTest's fatal assertions can only appear in
    // functions that return void. A failed setup is still reported, and the test then fails on the
    // files that are missing.
    juce::File bundleWithManifest (const juce::String& manifest) const
    {
        const auto bundle = folder.getChildFile ("Treadmoor.lv2");
        EXPECT_TRUE (bundle.createDirectory());
        EXPECT_TRUE (bundle.getChildFile ("manifest.ttl").replaceWithText (manifest, false, false, "\n"));
        return bundle;
    }

    // A new processor with only the program changed gives the bytes the plug-in would save right
    // after the user picks that preset. The tool's preset files must match these bytes exactly.
    static juce::MemoryBlock stateWithPreset (int index)
    {
        TreadmoorAudioProcessor processor;
        processor.setCurrentProgram (index);
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // The 'Comp' chunk of a VST3 preset file, found through its chunk list; empty when there is none.
    static juce::MemoryBlock componentState (const juce::MemoryBlock& file)
    {
        juce::MemoryInputStream in (file, false);

        // Past "VST3", the version and the class ID to the chunk list's offset.
        if (! in.setPosition (4 + 4 + 32))
            return {};

        // The list offset is read as a little-endian 64-bit value. The tag is read big-endian so
        // it can be compared with the four characters as bigEndianInt packs them.
        if (! in.setPosition (in.readInt64()) || in.readIntBigEndian() != (int) juce::ByteOrder::bigEndianInt ("List"))
            return {};

        // Each entry is a four-character ID followed by a 64-bit offset and a 64-bit size. The
        // isExhausted check ends the loop on a truncated file, even when the stored count is
        // larger.
        for (auto count = in.readInt(); count > 0 && ! in.isExhausted(); --count)
        {
            const auto id = in.readIntBigEndian();
            const auto offset = in.readInt64();
            const auto size = in.readInt64();

            // Entries with negative values, or whose range runs past the end of the file, are
            // skipped rather than copied, so a corrupt list gives an empty block instead of
            // reading beyond the data.
            if (id == (int) juce::ByteOrder::bigEndianInt ("Comp") && offset >= 0 && size >= 0 && offset + size <= (juce::int64) file.getSize())
                return juce::MemoryBlock (file.begin() + offset, (size_t) size);
        }

        return {};
    }
};

TEST_F (FactoryPresetTool, WritesEachVst3PresetAsTheStateThePlugInSavesWithItChosen)
{
    const auto bundle = bundleWithManifest (juceManifest);
    const auto result = run ({ "--vst3", path ("presets"), "--lv2", bundle.getFullPathName(), "--lv2-uri", uri });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    // The tool's summary names the folder it wrote into, and this test compares it with the exact
    // path it passed in.
    EXPECT_TRUE (result.output.contains ("wrote 10 VST3 presets into " + path ("presets"))) << result.output;

    const auto presetsTtl = bundle.getChildFile ("presets.ttl").loadFileAsString();
    const auto& table = TreadmoorFactoryPresets::table;

    // Preset files are named after the table entries, so every entry in the table must have a
    // .vstpreset file beside the others.
    for (int index = 0; index < (int) table.size(); ++index)
    {
        SCOPED_TRACE (table[(size_t) index].name);
        const auto expected = stateWithPreset (index);

        juce::MemoryBlock file;
        ASSERT_TRUE (folder.getChildFile ("presets").getChildFile (juce::String (table[(size_t) index].name) + ".vstpreset").loadFileAsData (file));
        EXPECT_EQ (juce::String::fromUTF8 ((const char*) file.getData(), 4), "VST3");
        EXPECT_EQ (componentState (file), expected);

        // Its label, then its index under the key JUCE's wrapper selects a program by.
        const auto description = presetsTtl.fromFirstOccurrenceOf ("<" + uri + ":preset" + juce::String (index + 1) + ">\n", false, false)
                                     .upToFirstOccurrenceOf ("] .", false, false);
        EXPECT_TRUE (description.contains ("rdfs:label \"" + juce::String (table[(size_t) index].name) + "\" ;")) << description;
        EXPECT_TRUE (description.contains ("<" + uri + ":Program> \"" + juce::String (index) + "\"^^xsd:int")) << description;
    }
}

TEST_F (FactoryPresetTool, DeclaresTheTenInTheManifestInsteadOfJucesProgramAndAgainChangesNothing)
{
    const auto bundle = bundleWithManifest (juceManifest);
    const juce::StringArray arguments { "--lv2", bundle.getFullPathName(), "--lv2-uri", uri };
    ASSERT_EQ (run (arguments).exitCode, 0);

    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    // JUCE's single preset entry, with its label and state, must be gone from the manifest; the
    // labels and program indices live only in presets.ttl.
    EXPECT_FALSE (manifest.contains (":Program>")) << manifest;
    EXPECT_FALSE (manifest.contains ("rdfs:label")) << manifest;
    EXPECT_TRUE (manifest.contains ("<" + uri + ">\n\ta lv2:Plugin ;\n\trdfs:seeAlso <dsp.ttl> .")) << manifest;

    // Each of the ten presets is declared in the manifest with the same three lines, ending in a
    // pointer to presets.ttl.
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE (manifest.contains ("<" + uri + ":preset" + juce::String (n) + ">\n\ta pset:Preset ;\n\tlv2:appliesTo <" + uri
                                        + "> ;\n\trdfs:seeAlso <presets.ttl> .")) << manifest;

    EXPECT_FALSE (manifest.contains (":preset11>"));

    // The second run goes over the output of the first; both files must come out byte-identical,
    // which shows the tool does not stack further entries onto its own output.
    const auto presetsTtl = bundle.getChildFile ("presets.ttl").loadFileAsString();
    ASSERT_EQ (run (arguments).exitCode, 0);
    EXPECT_EQ (bundle.getChildFile ("manifest.ttl").loadFileAsString(), manifest);
    EXPECT_EQ (bundle.getChildFile ("presets.ttl").loadFileAsString(), presetsTtl);
}

TEST_F (FactoryPresetTool, BadInputEndsWithAClearMessage)
{
    ASSERT_TRUE (folder.getChildFile ("a file").replaceWithText ("x"));
    ASSERT_TRUE (folder.getChildFile ("empty.lv2").createDirectory());
    // A real bundle whose manifest describes another URI, used to check that the tool refuses to
    // touch a bundle that belongs to another plug-in.
    const auto otherPlugin = bundleWithManifest (juceManifest.replace (uri, "urn:example:another-plugin"));

    struct Case
    {
        const char* description;
        juce::StringArray arguments;
        int exitCode;
        juce::String message;
    };

    // In these cases, argument and usage errors end with exit code 2, and problems found in the
    // files or folders named end with 1.
    const Case cases[] {
        { "nothing asked",           {},                                                         2, "nothing to write" },
        { "unknown option",          { "--vst2", path ("presets") },                             2, "unknown option --vst2" },
        { "option without value",    { "--vst3" },                                               2, "--vst3 needs a value" },
        { "bundle without URI",      { "--lv2", path ("empty.lv2") },                            2, "--lv2 and --lv2-uri go together" },
        { "URI without bundle",      { "--vst3", path ("presets"), "--lv2-uri", uri },           2, "--lv2 and --lv2-uri go together" },
        { "URI with a space",        { "--lv2", path ("empty.lv2"), "--lv2-uri", "a b" },        2, "--lv2-uri \"a b\" is not a URI" },
        { "VST3 folder is a file",   { "--vst3", path ("a file") },                              1, "the VST3 preset folder " + path ("a file") + " is a file" },
        { "no bundle there",         { "--lv2", path ("missing.lv2"), "--lv2-uri", uri },        1, path ("missing.lv2") + " is not a folder" },
        { "bundle without manifest", { "--lv2", path ("empty.lv2"), "--lv2-uri", uri },          1, "has no manifest.ttl" },
        { "another plug-in's",       { "--lv2", otherPlugin.getFullPathName(), "--lv2-uri", uri }, 1, "does not describe the plug-in <" + uri + ">" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto result = run (c.arguments);
        EXPECT_EQ (result.exitCode, c.exitCode) << result.output;
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
    }

    // The refused bundle gets no presets.ttl and keeps its manifest exactly as written, so the
    // check happens before any file is written.
    EXPECT_FALSE (otherPlugin.getChildFile ("presets.ttl").exists());
    EXPECT_EQ (otherPlugin.getChildFile ("manifest.ttl").loadFileAsString(), juceManifest.replace (uri, "urn:example:another-plugin"));
}
}
