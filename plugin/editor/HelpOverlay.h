#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The help: the window dimmed, a panel that says what each part of it does, and the release at its foot
// beside the maker's link. It lies over the whole window, in the window's coordinates, above every
// control but the Support button, the link and the close button; the editor hides the controls beneath
// while it is open, so they take neither focus nor clicks.
class HelpOverlay : public juce::Component
{
public:
    HelpOverlay();
    ~HelpOverlay() override;

    // Where the panel lies and how it arranges its rows.
    struct Geometry
    {
        juce::Rectangle<int> content;
        juce::Rectangle<int> panel;
        bool small = false;
        bool twoColumns = false;
    };

    // Lays the panel out inside the window's content area, ending above the Support button, and, while
    // the help is shown, the release text and the link at its foot; hidden, the link gets no room.
    void layOut (juce::Rectangle<int> content, juce::Rectangle<int> supportButton, juce::HyperlinkButton& link);
    const Geometry& getGeometry() const noexcept { return geometry; }
    // Where the release text stands; empty while the help is hidden.
    juce::Rectangle<int> getFooterText() const noexcept { return footerText; }

    void paint (juce::Graphics&) override;

    // "v1.0.9 • ", the start of the footer.
    static juce::String getReleaseFooterPrefix();

private:
    Geometry geometry;
    juce::Rectangle<int> footerText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpOverlay)
};
