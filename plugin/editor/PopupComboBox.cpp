#include "PopupComboBox.h"

#include "PresetPopupLookAndFeel.h"

PopupComboBox::~PopupComboBox() = default;

void PopupComboBox::resized()
{
    juce::ComboBox::resized();

    // Clicks on the text go straight to the box, so the whole box acts as one button that opens the menu;
    // the text is set like the menu's entries.
    for (auto* child : getChildren())
    {
        if (auto* textLabel = dynamic_cast<juce::Label*> (child))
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
}
