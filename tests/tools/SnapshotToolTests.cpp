/*
 * Runs the snapshot command-line tool as a separate process and checks its picture, its layout
 * JSON, its console text and its exit code. Pictures are probed at single pixels, or searched for
 * where a colour's ink lies, and layout rectangles are read back by name through boundsIn.
 * writeState builds a real state block by moving parameters on a fresh processor, so the --state
 * test reads exactly what the plug-in saves. The remaining tests each vary one option and check
 * what changes.
 */
#include "CommandLineToolTest.h"
#include "GuiTestSupport.h"
#include "Palette.h"
#include "PluginProcessor.h"
#include "ParameterIDs.h"

// treadmoor-snapshot run as a user runs it: the picture it writes probed in pixels, its layout file read
// back, its messages and exit codes.
namespace
{
using Rect = juce::Rectangle<int>;

class SnapshotTool : public CommandLineToolTest
{
protected:
    static ToolResult run (const juce::StringArray& arguments) { return runTool (TREADMOOR_SNAPSHOT_TOOL, arguments); }

    juce::Image picture (const char* name) const { return juce::ImageFileFormat::loadFrom (folder.getChildFile (name)); }

    // Parses the layout file the tool wrote; when the file is missing or is not JSON, the lookups
    // that follow give void values and the comparisons fail.
    juce::var layout (const char* name) const { return juce::JSON::parse (folder.getChildFile (name)); }

    // A missing name, or a value that is not a four-number array, gives (-1, -1, -1, -1). This
    // keeps it distinct from an empty Rect(), which the tests expect for a component that is laid
    // out with no size.
    static Rect boundsIn (const juce::var& layoutFile, const char* name)
    {
        const auto& b = layoutFile["bounds"][name];
        return b.isArray() && b.size() == 4 ? Rect (b[0], b[1], b[2], b[3]) : Rect (-1, -1, -1, -1);
    }

    // A state block as the plug-in saves it, after the given parameter moves.
    juce::String writeState (const char* name, const std::vector<std::pair<const char*, float>>& moves) const
    {
        TreadmoorAudioProcessor processor;

        for (const auto& [id, value] : moves)
            processor.getGestures().set (processor.getValueTreeState().getParameter (id), value, ParameterChangeSource::editor);

        juce::MemoryBlock block;
        processor.getStateInformation (block);
        EXPECT_TRUE (folder.getChildFile (name).replaceWithData (block.getData(), block.getSize()));
        return path (name);
    }
};

TEST_F (SnapshotTool, DrawsTheDefaultWindowAndDescribesItsLayout)
{
    const auto result = run ({ "--output", path ("window.png"), "--layout", path ("window.json") });

    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("wrote " + path ("window.png") + " (760 x 480)")) << result.output;
    // With no preset chosen, the summary reports "none chosen" together with the index in force,
    // here 0.
    EXPECT_TRUE (result.output.contains ("preset: none chosen; in force: 0 ")) << result.output;

    const auto image = picture ("window.png");
    ASSERT_EQ (image.getBounds(), Rect (0, 0, 760, 480));
    // The corner pixel lies outside every panel and must match the black background exactly, with
    // no tolerance.
    EXPECT_EQ (image.getPixelAt (5, 5), Palette::black);
    // A panel's plain stretch, outside every child.
    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (30, 321), Palette::panel, 1));

    const auto json = layout ("window.json");
    EXPECT_EQ (json["size"], juce::var (juce::Array<juce::var> { 760, 480 }));

    // helpButton is expected to have an empty rectangle rather than the (-1, -1, -1, -1) of a
    // missing entry, so the layout lists it even while it is hidden.
    for (const auto& [name, expected] : { std::pair ("learnButton", Rect (238, 372, 68, 24)),
                                          std::pair ("curveDisplay", Rect (358, 140, 247, 247)),
                                          std::pair ("rangePanel", Rect (637, 82, 99, 332)),
                                          std::pair ("hostControlBadge", Rect (176, 98, 130, 24)),
                                          std::pair ("helpButton", Rect()) })
        EXPECT_EQ (boundsIn (json, name), expected) << name;

    // Twelve children, the help and the preset dialog among them, and thirteen layout rectangles.
    EXPECT_EQ (json["bounds"].getDynamicObject()->getProperties().size(), 25);
    EXPECT_EQ (json["visible"].getDynamicObject()->getProperties().size(), 12);
    EXPECT_FALSE ((bool) json["visible"]["helpOverlay"]);
    EXPECT_FALSE ((bool) json["visible"]["presetDialog"]);
    EXPECT_TRUE ((bool) json["visible"]["pedalDisplay"]);
    EXPECT_TRUE ((bool) json["visible"]["hostedPresetSelector"]);
    EXPECT_FALSE ((bool) json["visible"]["helpButton"]);
    EXPECT_FALSE ((bool) json["visible"]["websiteLink"]);
}

TEST_F (SnapshotTool, ScaleTwoDrawsTheSameWindowSharper)
{
    // The first run records the layout at scale 1; the second draws the same size at scale 2, so
    // it needs only the picture.
    ASSERT_EQ (run ({ "--size", "570x720", "--output", path ("one.png"), "--layout", path ("one.json") }).exitCode, 0);
    const auto result = run ({ "--size", "570x720", "--scale", "2", "--output", path ("two.png") });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto one = picture ("one.png");
    const auto two = picture ("two.png");
    // Scale 2 doubles the pixel size: 570 x 720 becomes 1140 x 1440.
    ASSERT_EQ (two.getBounds(), Rect (0, 0, 1140, 1440));
    EXPECT_EQ (boundsIn (layout ("one.json"), "positionPanel"), Rect (20, 126, 530, 269));

    // Plain stretches of background, frame and panels look the same at both scales.
    for (const auto& [x, y] : { std::pair (4, 4), std::pair (16, 300), std::pair (25, 300), std::pair (25, 500) })
        EXPECT_TRUE (GuiTestSupport::near (two.getPixelAt (2 * x, 2 * y), one.getPixelAt (x, y), 2)) << x << ", " << y;
}

TEST_F (SnapshotTool, OverlayShowsTheHelpInsteadOfTheControls)
{
    const auto result = run ({ "--overlay", "--output", path ("help.png"), "--layout", path ("help.json") });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto json = layout ("help.json");
    // The overlay shows the help button, the help panel and the website link, and hides the pedal
    // display and the hosted preset selector, the reverse of the default window.
    EXPECT_TRUE ((bool) json["visible"]["helpButton"]);
    EXPECT_TRUE ((bool) json["visible"]["helpOverlay"]);
    EXPECT_TRUE ((bool) json["visible"]["websiteLink"]);
    EXPECT_FALSE ((bool) json["visible"]["pedalDisplay"]);
    EXPECT_FALSE ((bool) json["visible"]["hostedPresetSelector"]);
    EXPECT_EQ (boundsIn (json, "helpButton"), Rect (706, 26, 30, 30));
    EXPECT_FALSE (boundsIn (json, "helpFooterText").isEmpty());

    // Where the pedal dial was, the help panel's surface.
    const auto image = picture ("help.png");
    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (200, 300), Palette::surface, 3));
}

TEST_F (SnapshotTool, PresetAndSettingsApplyBeforeTheWindowOpens)
{
    // The preset is given in lower case and is still found. Settings given with --set then
    // override the preset's values, as the summary shows.
    const auto result = run ({ "--preset", "maximum swell", "--set", "pedal=0.25", "--set", "invert=on",
                               "--output", path ("set.png"), "--layout", path ("set.json") });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    // The summary shows the preset's number and its name as written in the table.
    EXPECT_TRUE (result.output.contains ("preset: 3 Maximum Swell")) << result.output;
    EXPECT_TRUE (result.output.contains ("Position 25 %")) << result.output;
    EXPECT_TRUE (result.output.contains ("Reverse On")) << result.output;

    // The Reverse switch is drawn on: its knob and pill are violet.
    const auto reverse = boundsIn (layout ("set.json"), "invertToggle");
    EXPECT_FALSE (GuiTestSupport::inkBounds (picture ("set.png"), reverse, GuiTestSupport::isViolet).isEmpty());

    ASSERT_EQ (run ({ "--output", path ("plain.png") }).exitCode, 0);
    // No violet in the same area when Reverse is off, so the violet above comes from the setting
    // and is not always drawn.
    EXPECT_TRUE (GuiTestSupport::inkBounds (picture ("plain.png"), reverse, GuiTestSupport::isViolet).isEmpty());
}

TEST_F (SnapshotTool, RestoresASavedState)
{
    // heelDb -30 is printed as "Min -30.0 dB", and pedal 0.5 as "Position 50 %".
    const auto state = writeState ("saved.state", { { ParameterIDs::heelDb, -30.0f }, { ParameterIDs::pedal, 0.5f } });
    const auto result = run ({ "--state", state, "--output", path ("state.png") });

    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("Min -30.0 dB")) << result.output;
    EXPECT_TRUE (result.output.contains ("Position 50 %")) << result.output;
    // Moving parameters away from the program's values makes the summary report custom settings
    // instead of a preset.
    EXPECT_TRUE (result.output.contains ("in force: custom settings")) << result.output;
}

TEST_F (SnapshotTool, DrawsSizesOutsideTheHostLimitsWithANote)
{
    // Sizes outside the window's limits are still drawn at exactly the size asked for; the tool
    // only prints a note and does not clamp the size.
    for (const auto* size : { "400x300", "1300x800" })
    {
        const auto result = run ({ "--size", size, "--output", path ("odd.png") });

        ASSERT_EQ (result.exitCode, 0) << result.output;
        EXPECT_TRUE (result.output.contains ("outside the window's limits")) << result.output;
        EXPECT_EQ (picture ("odd.png").getBounds(),
                   Rect (0, 0, juce::String (size).upToFirstOccurrenceOf ("x", false, false).getIntValue(),
                         juce::String (size).fromFirstOccurrenceOf ("x", false, false).getIntValue()));
    }

    // 1100 x 720 lies within the limits, so no note is printed.
    EXPECT_FALSE (run ({ "--size", "1100x720", "--output", path ("edge.png") }).output.contains ("outside"));
}

TEST_F (SnapshotTool, RejectsBadArgumentsAndUnreadableFilesWithoutWriting)
{
    // A readable file that is not a state block, used by the last case.
    folder.getChildFile ("notes.txt").replaceWithText ("not a state");

    struct Case
    {
        const char* what;
        juce::StringArray arguments;
        int exitCode;
        const char* message;
    };

    // Every case that names an output uses this one path, so the check after each run shows that
    // no failed run wrote it.
    const auto out = path ("out.png");
    // Usage and argument errors end with exit code 2. Only failures to read or parse the state
    // file end with 1.
    const Case cases[] {
        { "no output",              { "--size", "760x480" },                       2, "no --output or --layout" },
        { "unknown option",         { "--colour", "red", "--output", out },        2, "unknown option --colour" },
        { "missing value",          { "--output" },                                2, "--output needs a value" },
        { "stray argument",         { "picture.png" },                             2, "unexpected argument" },
        { "repeated option",        { "--output", out, "--output", out },          2, "given more than once" },
        { "size not WxH",           { "--size", "760", "--output", out },          2, "--size wants" },
        { "size zero",              { "--size", "0x480", "--output", out },        2, "--size wants" },
        { "size too large",         { "--size", "9000x480", "--output", out },     2, "--size wants" },
        { "scale too small",        { "--scale", "0.5", "--output", out },         2, "--scale must be" },
        { "scale not a number",     { "--scale", "2x", "--output", out },          2, "--scale must be" },
        { "setting without value",  { "--set", "pedal", "--output", out },         2, "--set wants ID=VALUE" },
        { "unknown parameter",      { "--set", "volume=1", "--output", out },      2, "unknown parameter ID \"volume\"" },
        { "unknown preset",         { "--preset", "42", "--output", out },         2, "unknown preset \"42\"" },
        { "output folder missing",  { "--output", path ("none/out.png") },         2, "does not exist" },
        { "output is a folder",     { "--output", folder.getFullPathName() },      2, "is a directory" },
        { "layout folder missing",  { "--layout", path ("none/l.json") },          2, "does not exist" },
        { "state file missing",     { "--state", path ("gone.state"), "--output", out }, 1, "cannot read the state" },
        { "state file not a state", { "--state", path ("notes.txt"), "--output", out },  1, "is not a Treadmoor state block" },
    };

    for (const auto& c : cases)
    {
        const auto result = run (c.arguments);

        EXPECT_EQ (result.exitCode, c.exitCode) << c.what << ": " << result.output;
        EXPECT_TRUE (result.output.contains (c.message)) << c.what << ": " << result.output;
        // Each failure is caught before the picture is written; out.png stays absent for every
        // case.
        EXPECT_FALSE (folder.getChildFile ("out.png").exists()) << c.what;
    }
}

TEST_F (SnapshotTool, HelpListsTheOptions)
{
    const auto result = run ({ "--help" });

    EXPECT_EQ (result.exitCode, 0);

    // Checks only that every option name appears in the help text, not how each one is described.
    for (const auto* option : { "--size", "--scale", "--preset", "--set", "--state", "--overlay", "--output", "--layout" })
        EXPECT_TRUE (result.output.contains (option)) << option;
}
}
