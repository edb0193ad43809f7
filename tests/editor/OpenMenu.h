#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

// A popup menu that a window shows inside itself, as a screen reader finds and reads it. JUCE's menus and
// their accessibility need the window on a display.
namespace OpenMenu
{
    // The menu open in the window, or nullptr.
    inline juce::Component* in (const juce::Component& window)
    {
        for (auto* child : window.getChildren())
            if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && child->isVisible()
                                                                   && handler->getRole() == juce::AccessibilityRole::popupMenu)
                return child;

        return nullptr;
    }

    // The entries in order, and whether each can be chosen (a disabled one has no press action).
    inline std::vector<std::pair<juce::String, bool>> entries (const juce::Component& menu)
    {
        std::vector<std::pair<juce::String, bool>> found;

        for (auto* item : menu.getChildren())
            if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle().isNotEmpty())
                found.emplace_back (handler->getTitle(), handler->getActions().contains (juce::AccessibilityActionType::press));

        return found;
    }

    // The entry of that title, as a screen reader presses it; nullptr when there is none.
    inline juce::AccessibilityHandler* entry (const juce::Component& menu, const juce::String& title)
    {
        for (auto* item : menu.getChildren())
            if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == title)
                return handler;

        return nullptr;
    }
}
