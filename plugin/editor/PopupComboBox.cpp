#include "PopupComboBox.h"

#include "PresetPopupLookAndFeel.h"

PopupComboBox::~PopupComboBox() = default;

void PopupComboBox::resized()
{
    juce::ComboBox::resized();

    // Clicks on the text go straight to the box, so the whole box acts as one button that opens the menu;
    // the text is set like the menu's entries.
    if (auto* textLabel = getTextLabel())
    {
        textLabel->setInterceptsMouseClicks (false, false);

        const auto font = getPopupMenuItemFont();

        if (textLabel->getFont() != font)
        {
            textLabel->setFont (font);
            textLabel->repaint();
        }
    }
}

void PopupComboBox::showPopup()
{
    if (onShowPopup != nullptr)
        onShowPopup();
    else
        juce::ComboBox::showPopup();
}

juce::Label* PopupComboBox::getTextLabel() const
{
    for (auto* child : getChildren())
        if (auto* textLabel = dynamic_cast<juce::Label*> (child))
            return textLabel;

    return nullptr;
}
