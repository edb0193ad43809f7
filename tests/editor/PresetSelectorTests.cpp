/*
 * Tests the editor's hosted preset drop-down against the processor's program state, and the shared
 * popup look-and-feel that draws its list. The PresetSelector fixture builds a full editor over
 * the test processor and finds the box by its component ID. It then drives the box by selecting
 * IDs synchronously, as the popup would, while a HostRecorder captures what reaches the host. Item
 * IDs are factory preset indices plus one, and ID 0 means nothing is selected; the box then shows
 * "Custom" or a restored user preset's name. The PresetPopupLook fixture paints single menu items,
 * or the menu background, into small images over the menu's inset colour and checks pixels, ink
 * bounds and combo box popup options.
 */
#include "GuiTestSupport.h"
#include "HostRecorder.h"
#include "Palette.h"
#include "ProcessorTest.h"
#include "editor/PluginEditor.h"
#include "editor/PresetPopupLookAndFeel.h"
#include "editor/typography.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Passes only when the font uses the very typeface object of the medium 14 menu font and is
// exactly 14 high; typefaces are compared by pointer, not by name.
void expectMenuFont (const juce::Font& font)
{
    const auto expected = UiTypography::font (14.0f, UiTypography::Weight::medium);
    EXPECT_EQ (font.getTypefacePtr(), expected.getTypefacePtr());
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
}

// Looks the label up again on every call, because the box can replace its label, as the
// look-and-feel test below shows.
juce::Label* textLabelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}
} // namespace

//==============================================================================
class PresetSelector : public ProcessorTest
{
protected:
    // Drops the editor explicitly, so the editor built over the processor is gone before the
    // fixture itself is destroyed.
    void TearDown() override { editor.reset(); }

    // Each call builds a fresh editor and replaces any earlier one; the returned reference lives
    // only as long as that editor.
    juce::ComboBox& openEditor()
    {
        editor = std::make_unique<TreadmoorAudioProcessorEditor> (processor);
        auto* box = dynamic_cast<juce::ComboBox*> (editor->findChildWithID ("hostedPresetSelector"));

        // Throws instead of using ASSERT_, since gtest's fatal assertions only work in functions
        // returning void.
        if (box == nullptr)
            throw std::logic_error ("the editor has no preset selector");

        return *box;
    }

    // What the popup does with the entry the user picked.
    static void choose (juce::ComboBox& box, int id) { box.setSelectedId (id, juce::sendNotificationSync); }

    // A state block as a host would hand back after saving a user preset of that name.
    void restoreUserPreset (const juce::String& name)
    {
        // Only the userPresetName attribute is edited; the tests rely on a state restored this way
        // leaving no factory program current (current is -1).
        restoreEditedState (processor, [&] (juce::XmlElement& xml) { xml.setAttribute ("userPresetName", name); });
    }

    // Null until openEditor runs.
    std::unique_ptr<TreadmoorAudioProcessorEditor> editor;
};

TEST_F (PresetSelector, ListsEveryFactoryPresetUnderItsNameWithIdsFromOne)
{
    // An emptied program name is listed under its one-based number: index 2 shows as "Preset 3".
    processor.changeProgramName (2, {});
    auto& box = openEditor();

    ASSERT_EQ (box.getNumItems(), processor.getPrograms().getNumFactoryPresets());
    // The fixture's processor has ten factory presets, so IDs run from 1 to 10.
    ASSERT_EQ (box.getNumItems(), 10);

    for (int i = 0; i < box.getNumItems(); ++i)
    {
        EXPECT_EQ (box.getItemId (i), i + 1);
        EXPECT_EQ (box.getItemText (i), i == 2 ? juce::String ("Preset 3") : processor.getPrograms().getFactoryPreset (i).name);
        // isItemEnabled takes an item ID, not an index, hence i + 1.
        EXPECT_TRUE (box.isItemEnabled (i + 1));
    }

    // No root menu item carries a tick mark.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        EXPECT_FALSE (it.getItem().isTicked);

    EXPECT_TRUE (box.isEnabled());
    EXPECT_TRUE (box.isVisible());
}

TEST_F (PresetSelector, WithoutFactoryPresetsIsEmptyAndDisabled)
{
    // A processor with an empty preset list; its editor is a local, so it needs no TearDown and no
    // openEditor.
    TreadmoorAudioProcessor withoutPresets (std::vector<ShapingPreset> {});
    TreadmoorAudioProcessorEditor withoutPresetsEditor (withoutPresets);
    auto* found = dynamic_cast<juce::ComboBox*> (withoutPresetsEditor.findChildWithID ("hostedPresetSelector"));
    ASSERT_NE (found, nullptr);
    auto& box = *found;

    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_FALSE (box.isEnabled());
    // With no items the box is disabled and its text falls back to "Custom".
    EXPECT_EQ (box.getText(), "Custom");
}

TEST_F (PresetSelector, ShowsTheProgramInForceThenCustomOnceAShapeIsChanged)
{
    auto& box = openEditor();
    // A fresh editor shows program 0 as ID 1.
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getText(), processor.getPrograms().getFactoryPreset (0).name);

    processor.setCurrentProgram (3);
    // The box follows the processor only when this sync runs; the test calls it directly in place
    // of the editor's periodic tick.
    editor->syncHostedPresetSelectorToProcessorState();
    EXPECT_EQ (box.getSelectedId(), 4);
    EXPECT_EQ (box.getText(), processor.getPrograms().getFactoryPreset (3).name);

    // Moving a shape parameter leaves no current program (-1), which the next sync shows as ID 0
    // with the text "Custom".
    setFromHost (ParameterIDs::curveFocus, 0.9f);
    ASSERT_EQ (processor.getPrograms().status().current, -1);
    editor->syncHostedPresetSelectorToProcessorState();
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getText(), "Custom");
}

TEST_F (PresetSelector, ShowsARestoredUserPresetByNameWithNothingSelected)
{
    // Restored before the editor exists, so the editor's first sync already shows the name.
    restoreUserPreset ("Warm");
    ASSERT_EQ (processor.getPrograms().status().current, -1);

    auto& box = openEditor();
    EXPECT_EQ (box.getText(), "Warm");
    EXPECT_EQ (box.getSelectedId(), 0);

    // Every tick re-reads it, and showing it never applies anything.
    HostRecorder host (processor);
    // Two syncs in a row: repeated reads must keep the name and send nothing to the host.
    editor->syncHostedPresetSelectorToProcessorState();
    editor->syncHostedPresetSelectorToProcessorState();
    EXPECT_EQ (box.getText(), "Warm");
    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_EQ (processor.getPrograms().status().current, -1);
}

TEST_F (PresetSelector, UserPresetNamedLikeAFactoryPresetSelectsItsEntryWhichThenAppliesNothing)
{
    // Factory index 5 corresponds to box ID 6.
    const auto name = processor.getPrograms().getFactoryPreset (5).name;
    restoreUserPreset (name);
    ASSERT_EQ (processor.getPrograms().status().current, -1);

    auto& box = openEditor();
    EXPECT_EQ (box.getSelectedId(), 6);
    EXPECT_EQ (box.getText(), name);

    HostRecorder host (processor);
    // This ID is already selected, so choosing it applies no preset: the user preset name stays
    // and the host sees no event.
    choose (box, 6);
    EXPECT_EQ (processor.getPrograms().status().current, -1);
    EXPECT_EQ (processor.getPrograms().status().userPresetName, name);
    EXPECT_TRUE (host.parameterEvents.empty());
}

TEST_F (PresetSelector, ChoosingAnEntryAppliesThatPresetAsTheHostSeesIt)
{
    // A shape set beforehand makes the box show "Custom", so choosing ID 9 is a real change of
    // selection.
    setFromHost (ParameterIDs::curveTaper, 0.5f);
    auto& box = openEditor();
    ASSERT_EQ (box.getText(), "Custom");

    HostRecorder host (processor);
    // ID 9 is factory index 8.
    choose (box, 9);

    const auto& preset = processor.getPrograms().getFactoryPreset (8);
    EXPECT_EQ (processor.getPrograms().status().current, 8);
    EXPECT_EQ (box.getSelectedId(), 9);
    EXPECT_EQ (box.getText(), preset.name);
    // The tolerance allows for small differences between a preset's value and the value stored in
    // the parameter.
    EXPECT_NEAR (rawValue (ParameterIDs::curveTaper), preset.curveTaper, 0.0005f);
    EXPECT_NEAR (rawValue (ParameterIDs::curveFocus), preset.curveFocus, 0.0005f);
    EXPECT_FALSE (host.parameterEvents.empty());
    // Besides parameter events, the host must be told at least once that the program changed.
    EXPECT_GE (host.programChangeNotices, 1);
}

TEST_F (PresetSelector, ChoosingTheEntryAlreadySelectedDoesNothing)
{
    // Program 4 is shown as ID 5.
    processor.setCurrentProgram (4);
    auto& box = openEditor();
    ASSERT_EQ (box.getSelectedId(), 5);

    // The host has changed a shape since; until the next tick the entry still shows as selected, and
    // picking it again reports no change, so the shape stays.
    setFromHost (ParameterIDs::curveTaper, 0.5f);
    HostRecorder host (processor);
    // Setting a ComboBox to the ID it already holds sends no change notification, so no preset is
    // applied.
    choose (box, 5);
    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_EQ (host.programChangeNotices, 0);
    EXPECT_NEAR (rawValue (ParameterIDs::curveTaper), 0.5f, 0.0005f);
}

TEST_F (PresetSelector, ClicksOnItsTextReachTheBoxAndTheTextUsesTheMenuFont)
{
    auto& box = openEditor();
    auto* label = textLabelOf (box);
    ASSERT_NE (label, nullptr);

    // The component a click at the text's centre lands on is the box itself.
    const auto textCentre = box.getLocalPoint (label, label->getLocalBounds().getCentre());
    // Clicks on the text go to the box rather than to its label: the component found at the text's
    // centre is the box.
    EXPECT_EQ (box.getComponentAt (textCentre), &box);
    expectMenuFont (label->getFont());

    // A new look-and-feel makes the box replace its label; the new one behaves the same.
    box.sendLookAndFeelChange();
    auto* replaced = textLabelOf (box);
    ASSERT_NE (replaced, nullptr);
    EXPECT_EQ (box.getComponentAt (box.getLocalPoint (replaced, replaced->getLocalBounds().getCentre())), &box);
    expectMenuFont (replaced->getFont());
}

TEST_F (PresetSelector, IsAnInsetBoxWithAFaintOutline)
{
    auto& box = openEditor();
    // Rendered over white, so the partly transparent inset fill shows up as a blend with white.
    const auto image = GuiTestSupport::render (box, juce::Colours::white);
    const auto fill = juce::Colours::white.overlaidWith (Palette::panelInset);

    // Right of the text and left of the arrow, mid-height: the fill; the top row: the outline over it.
    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (box.getWidth() - 40, box.getHeight() / 2), fill, 2));
    // Row 0 shows the outline drawn over the fill.
    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (box.getWidth() / 2, 0),
                                       fill.overlaidWith (Palette::panelLine.withAlpha ((juce::uint8) 0x9e)), 3));
}

//==============================================================================
// The drop-down list and the support menu share this look.
class PresetPopupLook : public testing::Test
{
protected:
    // The item sits 10 pixels in and 6 down, so the pixels around it show the untouched
    // background.
    static constexpr int itemX = 10, itemY = 6, itemWidth = 200, itemHeight = 30;

    // Designated initialisers must name fields in declaration order, so area has to come before
    // isSeparator, as the separator tests use it.
    struct Item
    {
        bool isActive = true;
        bool isHighlighted = false;
        bool isTicked = false;
        bool hasSubMenu = false;
        juce::Rectangle<int> area { itemX, itemY, itemWidth, itemHeight };
        bool isSeparator = false;
    };

    // One item drawn the way the menu draws it: over the menu's own background.
    static juce::Image draw (const Item& item, const juce::String& text = "Warm")
    {
        // The image is the item plus a 10-pixel margin on the right and a 6-pixel margin below,
        // all filled with the menu's inset colour.
        return GuiTestSupport::render (itemX + itemWidth + 10, itemY + itemHeight + 6, Palette::panelInset, [&] (juce::Graphics& g)
        {
            // Passed with no shortcut text, no icon and no custom text colour.
            getPresetPopupLookAndFeel().drawPopupMenuItem (g, item.area, item.isSeparator, item.isActive, item.isHighlighted,
                                                           item.isTicked, item.hasSubMenu, text, {}, nullptr, nullptr);
        });
    }

    // The colour a fill gives when it is laid over the menu background, which is how the item
    // draws.
    static juce::Colour over (juce::Colour fill) { return Palette::panelInset.overlaidWith (fill); }

    // Bright, near-white pixels count as enabled text.
    static bool isTextInk (juce::Colour c) { return c.getRed() > 150 && c.getGreen() > 150 && c.getBlue() > 150; }
    // Pixels far bluer than green count as accent ink, used for the tick mark.
    static bool isAccentInk (juce::Colour c) { return c.getBlue() > c.getGreen() + 120; }
};

TEST_F (PresetPopupLook, HoveredEntryIsFilledWithABarAtItsLeftAndTextFromTheTickColumn)
{
    // The highlighted item is filled at 0x33 accent, and a 0x94 accent bar is laid over that fill.
    const auto image = draw ({ .isHighlighted = true });
    const auto highlight = over (Palette::accent.withAlpha ((juce::uint8) 0x33));
    const auto bar = highlight.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0x94));
    const auto midY = itemY + itemHeight / 2;

    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (itemX + 150, itemY + 3), highlight, 1));
    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (itemX + 150, itemY + itemHeight - 3), highlight, 1));
    // The fill leaves rows 1 and 2 of the item unfilled, but row 3 is filled.
    EXPECT_EQ (image.getPixelAt (itemX + 150, itemY + 1), Palette::panelInset);
    // Columns 4 to 6 hold the bar; column 3 lies outside it and column 7 is plain highlight.
    EXPECT_EQ (image.getPixelAt (itemX + 3, midY), Palette::panelInset);

    for (const auto x : { 4, 5, 6 })
        EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (itemX + x, midY), bar, 1)) << x;

    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (itemX + 7, midY), highlight, 1));

    const auto text = GuiTestSupport::inkBounds (image, image.getBounds(), isTextInk);
    ASSERT_FALSE (text.isEmpty());
    // Text starts 28 to 31 pixels in, after the tick column.
    EXPECT_GE (text.getX(), itemX + 28);
    EXPECT_LE (text.getX(), itemX + 31);
    EXPECT_NEAR (text.getCentreY(), midY, 2);
}

TEST_F (PresetPopupLook, DisabledEntryIsNeverHighlightedAndItsTextIsDimmed)
{
    // The item is inactive even though it is asked to draw highlighted.
    const auto image = draw ({ .isActive = false, .isHighlighted = true });
    EXPECT_EQ (image.getPixelAt (itemX + 150, itemY + 3), Palette::panelInset);
    EXPECT_EQ (image.getPixelAt (itemX + 5, itemY + itemHeight / 2), Palette::panelInset);

    // The text colour at 0x73 of its full strength: nothing as bright as enabled text.
    EXPECT_TRUE (GuiTestSupport::inkBounds (image, image.getBounds(), isTextInk).isEmpty());
    // Dimmed text still leaves pixels brighter than 0.3, so the text is drawn, only fainter.
    const auto dimmed = GuiTestSupport::inkBounds (image, image.getBounds(),
                                                   [] (juce::Colour c) { return c.getBrightness() > 0.3f; });
    EXPECT_FALSE (dimmed.isEmpty());
}

TEST_F (PresetPopupLook, SelectedEntryHasAFaintFillAndACheckMarkInTheTickColumn)
{
    const auto image = draw ({ .isTicked = true });
    // A selected item gets a faint 0x17 accent fill instead of the 0x33 hover fill.
    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (itemX + 150, itemY + 3), over (Palette::accent.withAlpha ((juce::uint8) 0x17)), 1));

    // From (13, 15) down to (17.56, 22) and up to (25, 8), 2 thick with round ends.
    const auto tick = GuiTestSupport::inkBounds (image, image.getBounds(), isAccentInk);
    ASSERT_FALSE (tick.isEmpty());
    // Stroke ends widen the tick's bounds by the 1-pixel half thickness: x from 13 - 1 = 12 to 25
    // + 1 = 26, and y from 8 - 1 = 7 to 22 + 1 = 23.
    EXPECT_NEAR (tick.getX(), itemX + 12, 1);
    EXPECT_NEAR (tick.getRight(), itemX + 26, 1);
    EXPECT_NEAR (tick.getY(), itemY + 7, 1);
    EXPECT_NEAR (tick.getBottom(), itemY + 23, 1);

    const auto text = GuiTestSupport::inkBounds (image, image.getBounds(), isTextInk);
    ASSERT_FALSE (text.isEmpty());
    EXPECT_GE (text.getX(), itemX + 28);

    // An entry that is not selected has neither.
    const auto plain = draw ({});
    EXPECT_TRUE (GuiTestSupport::inkBounds (plain, plain.getBounds(), isAccentInk).isEmpty());
    EXPECT_EQ (plain.getPixelAt (itemX + 150, itemY + 3), Palette::panelInset);
}

TEST_F (PresetPopupLook, SubMenuArrowSitsAtTheRightEnd)
{
    // With empty text, only the arrow can leave ink.
    const auto image = draw ({ .hasSubMenu = true }, "");
    const auto arrow = GuiTestSupport::inkBounds (image, image.getBounds(), [] (juce::Colour c) { return c.getBrightness() > 0.4f; });

    // From (x + 179, y + 9) to (x + 187, y + 15) and back to (x + 179, y + 21).
    ASSERT_FALSE (arrow.isEmpty());
    // The half thickness again: 179 - 1 = 178, 187 + 1 = 188, 9 - 1 = 8 and 21 + 1 = 22.
    EXPECT_NEAR (arrow.getX(), itemX + 178, 1);
    EXPECT_NEAR (arrow.getRight(), itemX + 188, 1);
    EXPECT_NEAR (arrow.getY(), itemY + 8, 1);
    EXPECT_NEAR (arrow.getBottom(), itemY + 22, 1);
}

TEST_F (PresetPopupLook, SeparatorIsAOnePixelLineTenPixelsInFromEachSide)
{
    // In a 9-high separator the line sits on the middle row, itemY + 4.
    const auto image = draw ({ .area = { itemX, itemY, itemWidth, 9 }, .isSeparator = true });
    const auto line = over (Palette::panelLine.withAlpha ((juce::uint8) 0xa3));
    const auto lineY = itemY + 4;

    // The line runs from column 10 to column 189, the 200-pixel width less 10 on each side.
    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (itemX + 10, lineY), line, 1));
    EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (itemX + 189, lineY), line, 1));
    EXPECT_EQ (image.getPixelAt (itemX + 9, lineY), Palette::panelInset);
    EXPECT_EQ (image.getPixelAt (itemX + 190, lineY), Palette::panelInset);
    EXPECT_EQ (image.getPixelAt (itemX + 100, lineY - 1), Palette::panelInset);
    EXPECT_EQ (image.getPixelAt (itemX + 100, lineY + 1), Palette::panelInset);
}

TEST_F (PresetPopupLook, EntriesTwentyPixelsWideHaveNoRoomForTextOrLine)
{
    // Any pixel that differs from the background counts as drawn.
    const auto isDrawn = [] (juce::Colour c) { return c != Palette::panelInset; };

    // A width of 20 minus 10 on each side leaves no length for the line.
    const auto separator = draw ({ .area = { itemX, itemY, 20, 9 }, .isSeparator = true });
    EXPECT_TRUE (GuiTestSupport::inkBounds (separator, separator.getBounds(), isDrawn).isEmpty());

    const auto entry = draw ({ .area = { itemX, itemY, 20, itemHeight } });
    EXPECT_TRUE (GuiTestSupport::inkBounds (entry, entry.getBounds(), isDrawn).isEmpty());

    // One pixel more is room for a sliver of text.
    const auto wider = draw ({ .area = { itemX, itemY, 40, itemHeight } });
    EXPECT_FALSE (GuiTestSupport::inkBounds (wider, wider.getBounds(), isDrawn).isEmpty());
}

TEST_F (PresetPopupLook, MenuBackgroundIsInsetWithAnOutline)
{
    // The menu background is painted over white, so any pixel it leaves unfilled would show as
    // white.
    const auto image = GuiTestSupport::render (100, 60, juce::Colours::white,
                                               [] (juce::Graphics& g) { getPresetPopupLookAndFeel().drawPopupMenuBackground (g, 100, 60); });

    // The 1-pixel line lies inside the rectangle from 0.5 to 99.5, half on each of two pixel rows.
    const auto outline = Palette::panelInset.overlaidWith (Palette::panelLine.withAlpha ((juce::uint8) (0xdb / 2)));

    // Interior pixels must equal panelInset exactly, so the fill is opaque.
    for (const auto& inside : { juce::Point<int> (50, 30), { 2, 2 }, { 97, 57 } })
        EXPECT_EQ (image.getPixelAt (inside.x, inside.y), Palette::panelInset) << inside.toString();

    // Each side is checked on both pixel rows that the half-pixel line covers.
    for (const auto& edge : { juce::Point<int> (0, 30), { 1, 30 }, { 98, 30 }, { 99, 30 }, { 50, 0 }, { 50, 1 }, { 50, 58 }, { 50, 59 } })
        EXPECT_TRUE (GuiTestSupport::near (image.getPixelAt (edge.x, edge.y), outline, 2)) << edge.toString();
}

TEST_F (PresetPopupLook, MenuColoursAndFont)
{
    auto& look = getPresetPopupLookAndFeel();
    // These are exact ARGB values, alpha included.
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff06090du);
    EXPECT_EQ (look.findColour (juce::PopupMenu::textColourId).getARGB(), 0xf0eef0f5u);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0x338e53ffu);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xffeef0f5u);
    expectMenuFont (look.getPopupMenuFont());
    // Each call returns the same shared instance.
    EXPECT_EQ (&look, &getPresetPopupLookAndFeel());
}

TEST_F (PresetPopupLook, DropDownIsOneColumnAtLeast190WideInsideTheWindow)
{
    // The window becomes the box's parent, and the popup options are expected to use it as their
    // parent component.
    juce::Component window;
    juce::ComboBox box;
    window.setSize (400, 300);
    window.addAndMakeVisible (box);
    box.setLookAndFeel (&getPresetPopupLookAndFeel());
    box.addItem ("One", 1);
    box.addItem ("Two", 2);
    box.setSelectedId (2, juce::dontSendNotification);

    // The minimum menu width is the box width but never below 190: 120 gives 190, 190 stays 190,
    // 260 stays 260.
    for (const auto& [boxWidth, menuWidth] : { std::pair { 120, 190 }, { 190, 190 }, { 260, 260 } })
    {
        box.setBounds (10, 10, boxWidth, 28);
        auto* label = textLabelOf (box);
        ASSERT_NE (label, nullptr);

        const auto options = getPresetPopupLookAndFeel().getOptionsForComboBoxPopupMenu (box, *label);
        EXPECT_EQ (options.getMinimumWidth(), menuWidth);
        EXPECT_EQ (options.getMaximumNumColumns(), 1);
        EXPECT_EQ (options.getParentComponent(), &window);
        EXPECT_EQ (options.getTargetComponent(), &box);
        EXPECT_EQ (options.getInitiallySelectedItemId(), 2);
        // The item that must stay visible is the selected ID, 2.
        EXPECT_EQ (options.getItemThatMustBeVisible(), 2);
        // Menu rows are as high as the box's label.
        EXPECT_EQ (options.getStandardItemHeight(), label->getHeight());
    }

    // Detaches the shared look-and-feel from the local box before the box goes out of scope.
    box.setLookAndFeel (nullptr);
}
