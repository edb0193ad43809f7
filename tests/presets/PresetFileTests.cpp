// The preset file as a person meets it: the text written, what reads back, and every kind of file that
// must be refused whole with its reason.
#include "PresetFolderTest.h"

#include "PluginProcessor.h"
#include "PresetTexts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace
{
using Problem = UserPresetFile::Problem;

// The values warmSwellPresetText holds, in the order the substitutions below show: heelDb -60,
// toeDb -3.5, curveTaper 0.3, curveFocus -0.44 and invert on (written as 1).
const ShapingPreset warmSwell { "Warm Swell", -60.0f, -3.5f, 0.3f, -0.44f, true };

juce::String warmSwellWith (const char* from, const char* to)
{
    const juce::String text (warmSwellPresetText);
    // Checks that the fragment is present, so a case whose replacement matched nothing cannot pass
    // or fail for the wrong reason; the fragment is streamed to name which one was missing.
    // replace changes every occurrence, not only the first.
    EXPECT_TRUE (text.contains (from)) << from;
    return text.replace (from, to);
}

UserPresetFile::ReadResult parseText (const juce::String& text)
{
    // parse takes raw bytes, so the length is the UTF-8 byte count and not the character count.
    // These differ for non-Latin names: "й" is one character but two bytes.
    return UserPresetFile::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// A valid preset whose text is exactly the given size, padded with white space after its last line.
juce::String warmSwellOfSize (size_t size)
{
    const juce::String text (warmSwellPresetText);
    // The padding is the size wanted minus the text's UTF-8 bytes, so the result is exactly size
    // bytes long. The size tests can then land on maximumSize and on one byte past it.
    return text + juce::String::repeatedString (" ", (int) (size - text.getNumBytesAsUTF8()));
}

TEST (PresetFile, IsTextAPersonCanReadWithNamesInTheirOwnScript)
{
    // Comparing the whole text pins the written layout byte for byte, so any change to what toText
    // writes shows up here first.
    EXPECT_EQ (UserPresetFile::toText (warmSwell), juce::String (warmSwellPresetText));

    auto named = warmSwell;
    // Cyrillic, guillemets and Japanese must appear literally inside name="…", not as character
    // references.
    named.name = juce::String::fromUTF8 ("Тёплый «свет» 温かい");
    EXPECT_TRUE (UserPresetFile::toText (named).contains ("name=\"" + named.name + "\"")) << UserPresetFile::toText (named);

    // Markup and control characters are escaped; nothing else is.
    named.name = "Tom & \"Jerry\" <live>\tmix";
    // Only &, ", < and > and the tab are escaped here. The tab becomes &#9; because an XML reader
    // turns a literal tab inside an attribute into a space.
    EXPECT_TRUE (UserPresetFile::toText (named).contains ("name=\"Tom &amp; &quot;Jerry&quot; &lt;live&gt;&#9;mix\""))
        << UserPresetFile::toText (named);
}

TEST_F (PresetFolderTest, EveryPresetReadsBackExactlyFromItsTextAndItsFile)
{
    // The smallest positive subnormal float. It and its negation check that the written decimal
    // keeps every bit of a value near zero.
    const auto lowest = std::numeric_limits<float>::denorm_min();
    // The cases cover each range end, floats that need nine significant digits (1/3, the float
    // just below 12), signed zeros, and names with control characters, markup, a CDATA terminator,
    // 400 bytes of Cyrillic and outer spaces.
    const ShapingPreset presets[] {
        warmSwell,
        { "Factory defaults", -96.0f, 0.0f, -0.34f, 0.34f, false },
        { "Range ends", -96.0f, 12.0f, -1.0f, 1.0f, true },
        { "Other ends", 0.0f, -24.0f, 1.0f, -1.0f, false },
        { "Awkward floats", -95.99999f, std::nextafter (12.0f, 0.0f), lowest, -lowest, false },
        { "Signed zeros", -0.0f, -0.0f, -0.0f, 0.0f, false },
        { "Between steps", -33.333333f, 1.0f / 3.0f, 0.123456789f, -0.987654321f, true },
        { juce::String::fromUTF8 ("日本語のプリセット"), -12.0f, 6.0f, 0.5f, -0.5f, false },
        { "Line\nbreaks\r\nand\ttabs \x01\x1f\x7f", -12.0f, 6.0f, 0.5f, -0.5f, false },
        { "Markup <&> \"quoted\" 'single' ]]>", -12.0f, 6.0f, 0.5f, -0.5f, false },
        { juce::String::repeatedString (juce::String::fromUTF8 ("й"), 200), -12.0f, 6.0f, 0.5f, -0.5f, false },
        { "  spaced out  ", -12.0f, 6.0f, 0.5f, -0.5f, false },
    };

    // One file, named with the library's extension, is written over by every case.
    const auto file = scratch.getChildFile (juce::String ("preset") + UserPresetFile::extension);

    for (const auto& preset : presets)
    {
        SCOPED_TRACE (preset.name);
        // Every case must be writable, so a failure below comes from the round trip and not from a
        // refusal.
        ASSERT_TRUE (UserPresetFile::canWrite (preset));

        const auto fromText = parseText (UserPresetFile::toText (preset));
        // ASSERT stops the case before the empty preset would be dereferenced on the next line.
        ASSERT_TRUE (fromText.isUsable()) << fromText.problem << " " << fromText.parameterId;
        EXPECT_EQ (*fromText.preset, preset);

        // The same comparison again, this time through a real file on disk.
        ASSERT_TRUE (UserPresetFile::write (preset, file));
        const auto fromFile = UserPresetFile::read (file);
        ASSERT_TRUE (fromFile.isUsable()) << fromFile.problem;
        EXPECT_EQ (*fromFile.preset, preset);
    }

    // Each write replaced the last and left nothing else behind.
    EXPECT_EQ (scratch.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1);
}

TEST (PresetFile, TakesWhatAPersonMayWriteByHand)
{
    // Texts a person could plausibly produce by editing by hand. Every one must parse to exactly
    // warmSwell, with no value changed by the tolerance.
    const struct
    {
        const char* description;
        juce::String text;
    } cases[] {
        { "byte order mark", juce::String::fromUTF8 ("\xef\xbb\xbf") + warmSwellPresetText },
        { "no XML declaration", juce::String (warmSwellPresetText).fromFirstOccurrenceOf ("?>", false, false) },
        { "Windows line endings", juce::String (warmSwellPresetText).replace ("\n", "\r\n") },
        { "values in another order", warmSwellWith ("  <PARAM id=\"heelDb\" value=\"-60\"/>\n", "")
                                         .replace ("</TREADMOOR", "<PARAM id=\"heelDb\" value=\"-60\"/></TREADMOOR") },
        { "a comment and the pedal, which is not a preset value",
          warmSwellWith ("  <PARAM id=\"invert\"", "<!-- mine --><PARAM id=\"pedal\" value=\"0.5\"/><PARAM id=\"invert\"") },
        { "spaces around a number", warmSwellWith ("value=\"-60\"", "value=\"  -60 \"") },
        { "a plus sign", warmSwellWith ("\"0.3\"", "\"+0.3\"") },
        { "an exponent", warmSwellWith ("value=\"-60\"", "value=\"-6e1\"") },
        { "an attribute of a later version", warmSwellWith ("name=", "colour=\"violet\" name=") },
    };

    for (const auto& usable : cases)
    {
        SCOPED_TRACE (usable.description);
        const auto result = parseText (usable.text);
        // Printing problem and parameterId, through the operator<< defined for the tests, shows
        // why an input was refused.
        ASSERT_TRUE (result.isUsable()) << result.problem << " " << result.parameterId;
        // For example, "-6e1" must give -60 exactly, "+0.3" must give 0.3, and the pedal PARAM and
        // the colour attribute must be ignored.
        EXPECT_EQ (*result.preset, warmSwell);
    }
}

TEST (PresetFile, RefusesEveryKindOfBadFileWholeWithItsReason)
{
    // Each case pairs a text with the Problem it must produce. parameterId is set only for
    // problems about one value; it is empty for problems about the whole file.
    const struct
    {
        const char* description;
        juce::String text;
        Problem problem;
        const char* parameterId;
    } cases[] {
        { "empty",                       "",                                                             Problem::empty, "" },
        { "only white space",            " \r\n\t ",                                                     Problem::empty, "" },
        { "cut short",                   juce::String (warmSwellPresetText).substring (0, 150),                Problem::malformed, "" },
        { "binary",                      juce::String ("\x7f" "ELF\x02\x01\x01"),                        Problem::malformed, "" },
        { "plain text",                  "Warm Swell: heel -60 dB, toe -3.5 dB",                         Problem::malformed, "" },
        { "declaration never closed",    "<?xml version=\"1.0\"",                                        Problem::malformed, "" },
        { "the plug-in's saved state",   "<PARAMETERS currentProgram=\"0\"><PARAM id=\"heelDb\" value=\"-60\"/></PARAMETERS>",
                                                                                                         Problem::notAPreset, "" },
        { "a web page",                  "<html><body><p>Warm Swell</p></body></html>",                  Problem::notAPreset, "" },
        { "a document type defining entities",
          "<!DOCTYPE p [<!ENTITY a \"&a;&a;\">]><TREADMOOR_PRESET formatVersion=\"1\" name=\"&a;\"/>",  Problem::notAPreset, "" },
        { "no format version",           warmSwellWith ("formatVersion=\"1\" ", ""),                      Problem::notAPreset, "" },
        { "format version 0",            warmSwellWith ("formatVersion=\"1\"", "formatVersion=\"0\""),    Problem::notAPreset, "" },
        { "format version not a whole number", warmSwellWith ("formatVersion=\"1\"", "formatVersion=\"1.5\""), Problem::notAPreset, "" },
        { "a newer format",              warmSwellWith ("formatVersion=\"1\"", "formatVersion=\"2\""),    Problem::newerFormat, "" },
        { "a far newer format",          warmSwellWith ("formatVersion=\"1\"", "formatVersion=\"99999999999\""), Problem::newerFormat, "" },
        { "a character reference cut short", juce::String (warmSwellPresetText) + "&#x1",                Problem::malformed, "" },
        { "a character reference without digits", warmSwellWith ("Warm Swell", "Warm &#x;"),              Problem::malformed, "" },
        { "a character reference not closed", warmSwellWith ("Warm Swell", "Warm &#12a;"),                Problem::malformed, "" },
        { "an ampersand alone",          warmSwellWith ("Warm Swell", "Salt & Pepper"),                   Problem::malformed, "" },
        { "a reference to markup",       warmSwellWith ("</TREADMOOR", "&<PARAM;</TREADMOOR"),            Problem::malformed, "" },
        { "a name naming no character",  warmSwellWith ("Warm Swell", "Warm &#xD800;"),                   Problem::malformed, "" },
        { "a name past Unicode",         warmSwellWith ("Warm Swell", "Warm &#x110000;"),                 Problem::malformed, "" },
        { "no name",                     warmSwellWith ("name=\"Warm Swell\"", ""),                       Problem::noName, "" },
        { "a blank name",                warmSwellWith ("name=\"Warm Swell\"", "name=\" &#9; \""),        Problem::noName, "" },
        { "a value missing",             warmSwellWith ("  <PARAM id=\"toeDb\" value=\"-3.5\"/>\n", ""),  Problem::missingValue, "toeDb" },
        { "a value without its number",  warmSwellWith ("id=\"invert\" value=\"1\"", "id=\"invert\""),    Problem::missingValue, "invert" },
        { "a value given twice",         warmSwellWith ("</TREADMOOR", "<PARAM id=\"curveFocus\" value=\"0\"/></TREADMOOR"),
                                                                                                         Problem::repeatedValue, "curveFocus" },
        { "a word",                      warmSwellWith ("\"-60\"", "\"loud\""),                           Problem::notANumber, "heelDb" },
        { "an empty number",             warmSwellWith ("\"-3.5\"", "\"\""),                              Problem::notANumber, "toeDb" },
        { "a unit after the number",     warmSwellWith ("\"-3.5\"", "\"-3.5 dB\""),                       Problem::notANumber, "toeDb" },
        { "a decimal comma",             warmSwellWith ("\"0.3\"", "\"0,3\""),                            Problem::notANumber, "curveTaper" },
        { "two signs",                   warmSwellWith ("\"0.3\"", "\"+-0.3\""),                          Problem::notANumber, "curveTaper" },
        { "hexadecimal",                 warmSwellWith ("\"0.3\"", "\"0x1p-2\""),                         Problem::notANumber, "curveTaper" },
        { "not a number",                warmSwellWith ("\"-0.44\"", "\"nan\""),                          Problem::notANumber, "curveFocus" },
        { "infinity",                    warmSwellWith ("\"-0.44\"", "\"-inf\""),                         Problem::notANumber, "curveFocus" },
        { "a switch as a word",          warmSwellWith ("value=\"1\"", "value=\"true\""),                 Problem::notANumber, "invert" },
        { "heel above 0 dB",             warmSwellWith ("\"-60\"", "\"0.1\""),                            Problem::outOfRange, "heelDb" },
        { "toe below -24 dB",            warmSwellWith ("\"-3.5\"", "\"-24.5\""),                         Problem::outOfRange, "toeDb" },
        { "taper past 1",                warmSwellWith ("\"0.3\"", "\"1.001\""),                          Problem::outOfRange, "curveTaper" },
        { "focus far past -1",           warmSwellWith ("\"-0.44\"", "\"-1e40\""),                        Problem::outOfRange, "curveFocus" },
        { "a switch half on",            warmSwellWith ("value=\"1\"", "value=\"0.5\""),                  Problem::outOfRange, "invert" },
        { "a switch at 2",               warmSwellWith ("value=\"1\"", "value=\"2\""),                    Problem::outOfRange, "invert" },
        { "a valid preset padded past the limit", warmSwellOfSize ((size_t) UserPresetFile::maximumSize + 1), Problem::tooLarge, "" },
    };

    for (const auto& bad : cases)
    {
        SCOPED_TRACE (bad.description);
        // The refusal order shows in the cases. A DOCTYPE defining entities is notAPreset rather
        // than being expanded. A version of 99999999999, past a 32-bit int, is still newerFormat.
        // -1e40, which overflows a float, is outOfRange and not notANumber.
        const auto result = parseText (bad.text);
        EXPECT_FALSE (result.isUsable());
        EXPECT_EQ (result.problem, bad.problem);
        // Compared as a String, so an empty parameterId in a case means no parameter is named.
        EXPECT_EQ (result.parameterId, juce::String (bad.parameterId));
    }

    // Bytes no UTF-8 writer makes: Latin-1, an overlong form, a surrogate, a number past Unicode.
    for (const std::string name : { "W\xe4rm", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80" })
    {
        // Kept in a std::string, which holds raw bytes, so parse is handed exactly these
        // sequences.
        auto text = std::string (warmSwellPresetText);
        // Only the first "Warm Swell" is replaced, which is the name attribute.
        text.replace (text.find ("Warm Swell"), std::strlen ("Warm Swell"), name);
        // The bytes are shown in hex on failure because they cannot be printed as text.
        EXPECT_EQ (UserPresetFile::parse (text.data(), text.size()).problem, Problem::malformed) << juce::String::toHexString (name.data(), (int) name.size());
    }

    // Up to the limit a file is read.
    EXPECT_TRUE (parseText (warmSwellOfSize ((size_t) UserPresetFile::maximumSize)).isUsable());
}

TEST (PresetFile, AFileCutShortAnywhereIsUnusable)
{
    const juce::String text (warmSwellPresetText);
    // Everything after the last '>' is trailing white space, so cuts at or past this point may
    // still parse.
    const auto closingTagEnd = (size_t) text.lastIndexOf (">") + 1;

    // Every prefix is tried, starting at 0 (empty input), so no cut point, inside a tag, a value
    // or a reference, can yield a usable preset.
    for (size_t length = 0; length < closingTagEnd; ++length)
        EXPECT_FALSE (UserPresetFile::parse (text.toRawUTF8(), length).isUsable()) << "cut after " << length << " bytes";
}

// The file takes every value its parameter can hold, and nothing beyond.
TEST (PresetFile, TakesExactlyTheRangesOfThePluginsParameters)
{
    // A real processor is built so the ranges come from the plug-in's own parameters. If a range
    // there changes, this test follows it instead of relying on copied numbers.
    TreadmoorAudioProcessor processor;

    for (const auto* id : { "heelDb", "toeDb", "curveTaper", "curveFocus", "invert" })
    {
        SCOPED_TRACE (id);
        auto* parameter = processor.getValueTreeState().getParameter (id);
        // ASSERT stops before a missing parameter would be dereferenced.
        ASSERT_NE (parameter, nullptr);

        const auto range = parameter->getNormalisableRange();
        // Replaces one parameter's whole value attribute, found by its id, with the given float
        // printed as %.9g. Nine significant digits are enough for any float to read back as
        // itself. For example, the float just past 0 is printed as 1.40129846e-45.
        const auto withValue = [id] (float value)
        {
            const auto prefix = juce::String ("id=\"") + id + "\" value=\"";
            const auto written = juce::String (warmSwellPresetText).fromFirstOccurrenceOf (prefix, false, false).upToFirstOccurrenceOf ("\"", false, false);
            char exact[32];
            std::snprintf (exact, sizeof (exact), "%.9g", (double) value);
            return warmSwellWith ((prefix + written + "\"").toRawUTF8(), (prefix + juce::String (exact) + "\"").toRawUTF8());
        };

        // Each end of the range itself must be accepted.
        for (const auto inside : { range.start, range.end })
            EXPECT_TRUE (parseText (withValue (inside)).isUsable()) << inside;

        // The next float outward from each end. -1000 and 1000 give only the direction. Refusing
        // these means the bounds are compared exactly, with no tolerance.
        for (const auto outside : { std::nextafter (range.start, -1000.0f), std::nextafter (range.end, 1000.0f) })
            EXPECT_EQ (parseText (withValue (outside)).problem, Problem::outOfRange) << outside;

        // A two-step parameter must also refuse a value between its two steps, not only values
        // outside its range.
        if (parameter->getNumSteps() == 2)
        {
            EXPECT_EQ (parseText (withValue (0.5f)).problem, Problem::outOfRange);
        }
    }
}

TEST_F (PresetFolderTest, AFileTooLargeIsRefusedWithoutBeingRead)
{
    // Sparse, so it takes no room; read whole it would take all the memory there is.
    const auto huge = scratch.getChildFile ("huge.treadmoorpreset");
    ASSERT_TRUE (huge.create().wasOk());
    // truncate extends the empty file to 2^40 bytes without writing data. It returns 0 on success.
    ASSERT_EQ (truncate (huge.getFullPathName().toRawUTF8(), (off_t) 1 << 40), 0);

    // tooLarge, not unreadable, shows that read judges the file by its size before loading its
    // contents.
    EXPECT_EQ (UserPresetFile::read (huge).problem, Problem::tooLarge);
}

TEST_F (PresetFolderTest, AFileThatCannotBeReadIsUnreadable)
{
    EXPECT_EQ (UserPresetFile::read (scratch.getChildFile ("missing.treadmoorpreset")).problem, Problem::unreadable);
    // scratch is a directory, so it cannot be read as a preset file either.
    EXPECT_EQ (UserPresetFile::read (scratch).problem, Problem::unreadable);
}

TEST_F (PresetFolderTest, WritesNothingItCouldNotReadBack)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // The cases are blank names, values outside their parameters' ranges, NaN and infinity. These
    // are the kinds of value that parse refuses.
    const ShapingPreset unwritable[] {
        { "", -60.0f, 0.0f, 0.0f, 0.0f, false },
        { " \t", -60.0f, 0.0f, 0.0f, 0.0f, false },
        { "Too loud at the heel", 3.0f, 0.0f, 0.0f, 0.0f, false },
        { "Too quiet at the toe", -60.0f, -30.0f, 0.0f, 0.0f, false },
        { "Taper beyond", -60.0f, 0.0f, -1.5f, 0.0f, false },
        { "Focus not a number", -60.0f, 0.0f, 0.0f, nan, false },
        { "Infinite heel", -std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f, false },
    };

    const auto file = scratch.getChildFile ("preset.treadmoorpreset");

    for (const auto& preset : unwritable)
    {
        SCOPED_TRACE (preset.name);
        EXPECT_FALSE (UserPresetFile::canWrite (preset));
        EXPECT_FALSE (UserPresetFile::write (preset, file));
        // Checked in every pass, so no case may leave even an empty or partial file behind; write
        // must refuse before it touches the disk.
        EXPECT_FALSE (file.exists());
    }
}
}
