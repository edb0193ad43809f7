#include "PluginEditor.h"

#include "Palette.h"
#include "PresetPopupLookAndFeel.h"
#include "typography.h"

namespace
{
juce::Font menuItemFont()
{
    return UiTypography::font (14.0f, UiTypography::Weight::medium);
}

class PresetPopupLookAndFeel : public UiTypography::LookAndFeel
{
public:
    PresetPopupLookAndFeel()
    {
        setColour (juce::PopupMenu::backgroundColourId, Palette::panelInset);
        setColour (juce::PopupMenu::textColourId, Palette::text.withAlpha ((juce::uint8) 0xf0));
        setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::accent.withAlpha ((juce::uint8) 0x33));
        setColour (juce::PopupMenu::highlightedTextColourId, Palette::text);
    }

    ~PresetPopupLookAndFeel() override = default;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override
    {
        g.fillAll (Palette::panelInset);

        g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0xdb));
        g.drawRect (juce::Rectangle<float> (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0)), 1.0f);
    }

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable*, const juce::Colour* textColour) override
    {
        const auto x = area.getX();
        const auto y = area.getY();
        const auto w = area.getWidth();
        const auto h = area.getHeight();

        if (isSeparator)
        {
            const auto length = juce::jmax (0, w - 20);
            g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0xa3));
            g.fillRect (x + w / 2 - length / 2, y + h / 2, length, 1);
            return;
        }

        const juce::Rectangle<float> inner ((float) (x + 4), (float) (y + 2), (float) juce::jmax (0, w - 8), (float) juce::jmax (0, h - 4));

        if (isActive && isHighlighted)
        {
            g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x33));
            g.fillRoundedRectangle (inner, 4.0f);
            g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x94));
            g.fillRoundedRectangle (inner.withWidth (3.0f), 1.5f);
        }
        else if (isTicked)
        {
            g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x17));
            g.fillRoundedRectangle (inner, 4.0f);
        }

        const auto height = juce::jmax (h, 0);
        const auto columns = juce::jmax (0, w - 20);
        const auto tickWidth = juce::jmin (columns, 18);
        auto textWidth = columns - tickWidth;

        auto ink = textColour != nullptr ? *textColour
                                         : (isHighlighted ? Palette::text : Palette::text.withAlpha ((juce::uint8) 0xeb));

        if (! isActive)
            ink = ink.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) ink.getAlpha() * 0.45f)));

        if (isTicked)
        {
            const auto span = (float) juce::jmax (0, tickWidth - 6);
            const auto left = (float) (x + 13);
            const auto top = (float) (y + 8);
            const auto drop = (float) juce::jmax (0, height - 16);

            juce::Path tick;
            tick.startNewSubPath (left, top + 0.5f * drop);
            tick.lineTo (left + 0.38f * span, top + drop);
            tick.lineTo (left + span, top);

            g.setColour (Palette::accent.withAlpha ((juce::uint8) (isActive ? 0xf5 : 0x73)));
            g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        if (hasSubMenu)
        {
            const auto arrowWidth = juce::jmin (textWidth, 14);
            const auto arrowX = (float) (x + 10 + columns - arrowWidth + 3);
            const auto top = (float) (y + 9);
            const auto arrowHeight = (float) juce::jmax (0, height - 18);

            juce::Path arrow;
            arrow.startNewSubPath (arrowX, top);
            arrow.lineTo (arrowX + (float) juce::jmax (0, arrowWidth - 6), top + 0.5f * arrowHeight);
            arrow.lineTo (arrowX, top + arrowHeight);

            g.setColour (ink);
            g.strokePath (arrow, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

            textWidth -= arrowWidth;
        }

        const auto textX = x + tickWidth + 10;

        g.setColour (ink);
        g.setFont (menuItemFont());
        g.drawFittedText (text, textX, y, textWidth, height, juce::Justification::centredLeft, 1, 0.85f);

        if (shortcutKeyText.isNotEmpty())
        {
            const auto alpha = juce::jmin (255, juce::roundToInt ((float) Palette::mutedText.getAlpha() * (isActive ? 0.88f : 0.4f)));
            g.setColour (Palette::mutedText.withAlpha ((juce::uint8) alpha));
            g.setFont (UiTypography::font (11.5f, UiTypography::Weight::regular));
            g.drawText (shortcutKeyText, juce::Rectangle<float> ((float) textX, (float) y, (float) textWidth, (float) height),
                        juce::Justification::centredRight, true);
        }
    }

    juce::Font getPopupMenuFont() override
    {
        return menuItemFont();
    }

    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override
    {
        // Menus open inside the plug-in's window (hosts may not allow windows of their own), at least
        // wide enough for the longest preset name, as one list.
        return juce::LookAndFeel_V2::getOptionsForComboBoxPopupMenu (box, label)
            .withParentComponent (box.getTopLevelComponent())
            .withMinimumWidth (juce::jmax (box.getWidth(), 190))
            .withMaximumNumColumns (1);
    }
};
} // namespace

UiTypography::LookAndFeel& getPresetPopupLookAndFeel()
{
    static PresetPopupLookAndFeel lookAndFeel;
    return lookAndFeel;
}

//==============================================================================
TreadmoorAudioProcessorEditor::PopupComboBox::~PopupComboBox() = default;

void TreadmoorAudioProcessorEditor::PopupComboBox::resized()
{
    juce::ComboBox::resized();

    // Clicks on the text go straight to the box, so the whole box acts as one button that opens the menu;
    // the text is set like the menu's entries.
    for (auto* child : getChildren())
    {
        if (auto* textLabel = dynamic_cast<juce::Label*> (child))
        {
            textLabel->setInterceptsMouseClicks (false, false);

            const auto font = menuItemFont();

            if (textLabel->getFont() != font)
            {
                textLabel->setFont (font);
                textLabel->repaint();
            }
        }
    }
}

//==============================================================================
void TreadmoorAudioProcessorEditor::setUpHostedPresetSelector()
{
    hostedPresetSelector.setLookAndFeel (&getPresetPopupLookAndFeel());
    hostedPresetSelector.setColour (juce::ComboBox::backgroundColourId, Palette::panelInset);
    hostedPresetSelector.setColour (juce::ComboBox::textColourId, Palette::text.withAlpha ((juce::uint8) 0xf2));
    hostedPresetSelector.setColour (juce::ComboBox::outlineColourId, Palette::panelLine.withAlpha ((juce::uint8) 0x9e));
    hostedPresetSelector.setVisible (true);

    syncHostedPresetSelectorToProcessorState();

    addAndMakeVisible (hostedPresetSelector);
    hostedPresetSelector.clear (juce::dontSendNotification);

    const auto& programs = processorRef.getPrograms();

    for (int i = 0; i < programs.getNumFactoryPresets(); ++i)
    {
        const auto& name = programs.getFactoryPreset (i).name;
        const auto id = i + 1;
        hostedPresetSelector.addItem (name.isNotEmpty() ? name : "Preset " + juce::String (id), id);
    }

    hostedPresetSelector.onChange = [this]
    {
        const auto id = hostedPresetSelector.getSelectedId();
        const auto numPresets = processorRef.getPrograms().getNumFactoryPresets();

        if (id < 1 || numPresets == 0)
            return;

        processorRef.setCurrentProgram ((id - 1) % numPresets);
        syncHostedPresetSelectorToProcessorState();

        pedalDisplay.repaint();
        curveDisplay.repaint();
        levelRangeDisplay.repaint();
    };
}

void TreadmoorAudioProcessorEditor::syncHostedPresetSelectorToProcessorState()
{
    const auto& programs = processorRef.getPrograms();
    const auto numPresets = programs.getNumFactoryPresets();
    const auto program = programs.status().current;

    if (juce::isPositiveAndBelow (program, numPresets))
    {
        hostedPresetSelector.setSelectedId (program + 1, juce::dontSendNotification);
    }
    else
    {
        // A name equal to a factory preset's selects that entry, as ComboBox::setText does. Set only when
        // something else shows: ComboBox repaints on every setText.
        const auto name = programs.shownName();
        const auto text = name.isNotEmpty() ? name : juce::String ("Custom");

        if (hostedPresetSelector.getSelectedId() != 0 || hostedPresetSelector.getText() != text)
            hostedPresetSelector.setText (text, juce::dontSendNotification);
    }

    hostedPresetSelector.setEnabled (numPresets > 0);
}
