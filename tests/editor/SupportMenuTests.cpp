/*
 * Tests the editor's support mail and support menu. Two static builders are checked without an
 * editor: the mailto URL made for a given plug-in wrapper type, read back field by field as a mail
 * client would, and the menu's items. A fixture then builds a real editor on the test processor to
 * check that only the help item's result opens the help.
 */
#include "ProcessorTest.h"
#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

namespace
{
// Menu texts end in the single ellipsis character, so comparing against three full stops would
// fail.
const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

// The query of the URL as a mail client receives it: name -> still-encoded value, in order.
std::vector<std::pair<juce::String, juce::String>> encodedQuery (const juce::URL& url)
{
    // Everything after the first '?'. A URL without one yields an empty query and no fields.
    const auto query = url.toString (true).fromFirstOccurrenceOf ("?", false, false);
    std::vector<std::pair<juce::String, juce::String>> fields;

    // Each field is split at its first '=' only. Values stay encoded, so tests can check the
    // escapes themselves.
    for (const auto& field : juce::StringArray::fromTokens (query, "&", ""))
        fields.emplace_back (field.upToFirstOccurrenceOf ("=", false, false), field.fromFirstOccurrenceOf ("=", false, false));

    return fields;
}
} // namespace

TEST (SupportEmail, IsAMessageToTheSupportAddressWithSubjectThenBody)
{
    // The address is checked with toString (false), which leaves the query out.
    const auto url = TreadmoorAudioProcessorEditor::createSupportEmailUrl (juce::AudioProcessor::wrapperType_VST3);

    EXPECT_EQ (url.toString (false), "mailto:support@brackenfold.audio");

    const auto fields = encodedQuery (url);
    // Exactly two fields, subject first and body second, so the checks below by position are
    // valid.
    ASSERT_EQ (fields.size(), 2u);
    EXPECT_EQ (fields[0].first, "subject");
    EXPECT_EQ (fields[0].second, "Treadmoor%20Support");
    EXPECT_EQ (fields[1].first, "body");
}

TEST (SupportEmail, BodyNamesReleaseFormatJuceAndSystemThenAsksForTheRequest)
{
    const auto encodedBody = encodedQuery (TreadmoorAudioProcessorEditor::createSupportEmailUrl (juce::AudioProcessor::wrapperType_VST3)).at (1).second;

    // Spaces, new lines and the colons are escaped, so the mail client gets the text back unchanged.
    EXPECT_FALSE (encodedBody.containsAnyOf (" \n:"));
    // The encoded prefix pins the escapes as well as the text: %20 for a space, %0A for a new
    // line, %3A for a colon.
    EXPECT_TRUE (encodedBody.startsWith ("Treadmoor%201.0.9%0AFormat%3A%20VST3%0AJUCE%3A%20"));
    EXPECT_TRUE (encodedBody.endsWith ("%0A%0APlease%20describe%20how%20we%20can%20help%3A%0A"));

    const auto body = juce::URL::removeEscapeChars (encodedBody);
    // Re-escaping the decoded body must give the same string back. This rules out any character
    // escaped another way or left double-escaped.
    EXPECT_EQ (juce::URL::addEscapeChars (body, true), encodedBody);

    const auto lines = juce::StringArray::fromLines (body);
    // Four facts, a blank line, the request and an empty entry after the trailing new line.
    ASSERT_EQ (lines.size(), 7);
    EXPECT_EQ (lines[0], "Treadmoor " + juce::String (JucePlugin_VersionString));
    // Pinned twice, so a change to the version macro alone also fails here.
    EXPECT_EQ (lines[0], "Treadmoor 1.0.9");
    EXPECT_EQ (lines[1], "Format: VST3");
    EXPECT_EQ (lines[2], "JUCE: " + juce::String (TREADMOOR_JUCE_VERSION));
    // The version set-up fetched (Debian's, as 9.0.4+ds-1) or JUCE's own (9.0.4); it begins as JUCE's does.
    const auto juceVersion = juce::SystemStats::getJUCEVersion().fromFirstOccurrenceOf ("JUCE v", false, false);
    EXPECT_TRUE (lines[2].startsWith ("JUCE: " + juceVersion)) << lines[2] << " is not JUCE " << juceVersion;
    EXPECT_EQ (lines[3], "System: " + juce::SystemStats::getOperatingSystemName());
    EXPECT_EQ (lines[4], "");
    EXPECT_EQ (lines[5], "Please describe how we can help:");
    EXPECT_EQ (lines[6], "");
    EXPECT_TRUE (body.endsWithChar ('\n'));
}

TEST (SupportEmail, FormatIsTheOneTheInstanceRunsIn)
{
    // One URL per wrapper type; only the format line is compared.
    for (const auto& [format, name] : { std::pair { juce::AudioProcessor::wrapperType_VST3, "VST3" },
                                        std::pair { juce::AudioProcessor::wrapperType_LV2, "LV2" },
                                        std::pair { juce::AudioProcessor::wrapperType_Standalone, "Standalone" } })
    {
        const auto url = TreadmoorAudioProcessorEditor::createSupportEmailUrl (format);
        const auto lines = juce::StringArray::fromLines (juce::URL::removeEscapeChars (encodedQuery (url).at (1).second));
        EXPECT_EQ (lines[1], juce::String ("Format: ") + name);
    }
}

TEST (SupportMenu, OffersTheEmailThenTheHelp)
{
    auto menu = TreadmoorAudioProcessorEditor::createSupportMenu();

    std::vector<std::pair<int, juce::String>> items;

    // The iterator visits every item. Each must be enabled and unticked.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        items.emplace_back (item.itemID, item.text);
    }

    // Item ids matter: handleSupportMenuResult acts on id 2 below.
    const std::vector<std::pair<int, juce::String>> expected { { 1, "Email Support" + ellipsis },
                                                               { 2, "About Treadmoor" + ellipsis } };
    EXPECT_EQ (items, expected);
}

class SupportMenuChoice : public ProcessorTest
{
protected:
    // The editor is built on the fixture's processor and is never put on the desktop.
    TreadmoorAudioProcessorEditor editor { processor };
};

TEST_F (SupportMenuChoice, AboutOpensTheHelpOthersChangeNothing)
{
    // A dismissed menu reports 0; ids the menu does not have are ignored as well.
    for (const auto result : { 0, -1, 3 })
    {
        editor.handleSupportMenuResult (result);
        EXPECT_FALSE (editor.isHelpOpen()) << result;
    }

    // Id 2 opens the help. The help button stays shown while the preset selector is hidden.
    editor.handleSupportMenuResult (2);
    EXPECT_TRUE (editor.isHelpOpen());
    EXPECT_TRUE (editor.findChildWithID ("helpButton")->isVisible());
    EXPECT_FALSE (editor.findChildWithID ("hostedPresetSelector")->isVisible());

    // Choosing it again while the help is shown keeps it shown.
    editor.handleSupportMenuResult (2);
    EXPECT_TRUE (editor.isHelpOpen());
    // A dismissed menu's 0 does not close help that is already open.
    editor.handleSupportMenuResult (0);
    EXPECT_TRUE (editor.isHelpOpen());
}
