/*
 * Lays out the editor window from its width and height alone. Metrics derives the sizes every part
 * shares: margins, the header, the room for the footer and the band the panels fill. resized
 * places the position panel, the response area and the footer, hands the response area to
 * layoutResponseControls and the preset area to layoutPresetSelectorAndHelpButton, then sets the
 * children's stacking order and places the logo and title. The rectangles it records without a
 * component behind them are reported by name through getLayoutRectangles.
 */
#include "PluginEditor.h"

#include <tuple>

// The window is laid out from its size alone, in whole pixels: no scaling transform, so text and lines
// stay crisp at every size. Wide windows (644 and up) get roomier margins; narrow ones the compact
// variant, and a narrow window taller than wide stacks the panels.
namespace
{
// Header, footer room and panel band are bounded by what is left, so none of them goes negative in
// a tiny window.
struct Metrics
{
    int contentWidth, contentHeight; // inside the 12-pixel window margin
    bool wide, portrait;
    int margin;                      // inside the content area
    int panelInset;                  // inside a panel
    int innerWidth, innerHeight;     // the content area less its margin
    int panelsX, panelsY;            // top left of the panels
    int headerHeight;
    int footerRoom;                  // below the panels
    int panelsHeight;                // gaps included
    int controlHeight, learnWidth;

    Metrics (int width, int height)
    {
        contentWidth = juce::jmax (0, width - 24);
        contentHeight = juce::jmax (0, height - 24);
        // wide is judged on the full window width, portrait only for compact windows: 500 by 700
        // gives content 476 by 676, which is portrait.
        wide = width >= 644;
        portrait = ! wide && contentHeight > contentWidth;
        margin = wide ? 12 : 8;
        panelInset = wide ? 18 : 12;
        innerWidth = juce::jmax (0, contentWidth - 2 * margin);
        innerHeight = juce::jmax (0, contentHeight - 2 * margin);
        panelsX = 12 + margin;
        // Portrait keeps 106 pixels because the title and the preset selector stack inside the
        // header.
        headerHeight = juce::jmin (innerHeight, portrait ? 106 : (wide ? 58 : 54));
        panelsY = 12 + margin + headerHeight;
        footerRoom = juce::jmin (innerHeight - headerHeight, margin + 20);
        // For 800 by 500: content 776 by 476, inner 752 by 452, header 58, panels from y 82,
        // footer room min(394, 32) = 32, panel band 452 - 58 - 32 = 362.
        panelsHeight = innerHeight - headerHeight - footerRoom;
        controlHeight = wide ? 24 : 22;
        learnWidth = wide ? 68 : 52;
    }

    // The wide variant's value or the compact one's.
    int pick (int whenWide, int whenCompact) const noexcept { return wide ? whenWide : whenCompact; }
};

juce::Rectangle<int> clampedRectangle (int x, int y, int width, int height)
{
    return { x, y, juce::jmax (0, width), juce::jmax (0, height) };
}
} // namespace

void TreadmoorAudioProcessorEditor::resized()
{
    const Metrics m (getWidth(), getHeight());
    windowImageState.reset();

    contentBounds = { 12, 12, m.contentWidth, m.contentHeight };

    // Every recorded rectangle starts empty, so one that a branch below leaves unset (the range
    // heading, the logo) stays empty instead of keeping the previous layout's value.
    for (auto* area : { &logoBounds, &titleBounds, &positionPanel, &responsePanel, &rangePanel, &footerBounds,
                        &positionHeading, &responseHeading, &rangeHeading, &hostControlBadge, &positionDivider })
        *area = {};

    juce::Rectangle<int> titleArea, presetPlacement, responseArea;

    if (! m.portrait)
    {
        titleArea = m.wide ? juce::Rectangle<int> (36, 24, 230, 34) : juce::Rectangle<int> (28, 20, 170, 30);

        // Selector width, spacing step and height; a wide window with under 720 pixels of content
        // gets the narrower selector.
        const auto [selectorWidth, step, selectorHeight] = m.wide ? (m.contentWidth < 720 ? std::tuple (280, 6, 32)
                                                                                           : std::tuple (324, 8, 32))
                                                                  : std::tuple (232, 5, 28);
        // Right-aligned against the content edge: with content 776 wide and the 324, 8, 32
        // variant, x is 12 + 776 - 324 - 32 - 24 - 24 = 384 and the width is 340.
        presetPlacement = { 12 + m.contentWidth - selectorWidth - selectorHeight - 3 * step - 24, m.pick (25, 22),
                            selectorWidth + 2 * step, selectorHeight };

        // Compact windows take two fifths of the inner width, kept within 200 to 230: an inner
        // width of 500 gives 200, and 603 gives 230.
        auto positionWidth = m.wide ? 300 : juce::jlimit (200, 230, 2 * m.innerWidth / 5);
        positionWidth = juce::jmin (positionWidth, m.innerWidth);
        // The gap and the drop below the panels both shrink to whatever room is left, so neither
        // can exceed it.
        const auto gap = juce::jmin (m.innerWidth - positionWidth, m.pick (16, 8));
        const auto panelHeight = m.panelsHeight - juce::jmin (m.panelsHeight, m.pick (10, 6));

        positionPanel = { m.panelsX, m.panelsY, positionWidth, panelHeight };
        responseArea = { m.panelsX + positionWidth + gap, m.panelsY, m.innerWidth - positionWidth - gap, panelHeight };
        // The footer starts 4 (or 3) pixels below the panel band; the test sets its height to 0
        // where subtracting 8 (or 6) would otherwise leave too little or go negative.
        footerBounds = { m.panelsX, m.panelsY + m.panelsHeight + m.pick (4, 3), m.innerWidth,
                         m.footerRoom < m.pick (9, 7) ? 0 : m.footerRoom - m.pick (8, 6) };
    }
    else
    {
        // Portrait puts the title at panelsX on both axes, which is 20, 20 with the compact
        // margin.
        titleArea = { m.panelsX, m.panelsX, m.innerWidth, 34 };
        presetPlacement = { m.panelsX, m.margin + 74, m.innerWidth, 32 };

        const auto available = m.panelsHeight - juce::jmin (m.panelsHeight, 8);
        // With more than 451 pixels the position panel takes half, at most 270: 600 gives 270 and
        // 500 gives 250. With less it asks for 226, capped below at what is available, and the
        // response area gets the rest.
        const auto preferred = available > 451 ? juce::jmin (available / 2, 270) : 226;
        const auto positionHeight = juce::jmin (available, preferred);
        const auto gap = juce::jmin (available - positionHeight, 8);

        positionPanel = { m.panelsX, m.panelsY, m.innerWidth, positionHeight };
        responseArea = { m.panelsX, m.panelsY + positionHeight + gap, m.innerWidth, available - positionHeight - gap };
        footerBounds = { m.panelsX, m.panelsY + m.panelsHeight + 4, m.innerWidth,
                         m.footerRoom < 9 ? 0 : m.footerRoom - 8 };
    }

    const auto position = positionPanel;
    const auto left = position.getX() + m.panelInset;
    const auto innerWidth = position.getWidth() - 2 * m.panelInset;
    positionHeading = { left, position.getY() + m.panelInset, m.pick (120, 80), 20 };
    // The badge sits at the position panel's top right, level with the heading.
    hostControlBadge = m.wide ? juce::Rectangle<int> (position.getRight() - 148, positionHeading.getY() - 2, 130, 24)
                              : juce::Rectangle<int> (position.getRight() - 100, positionHeading.getY() + 1, 88, 18);
    // The pedal view keeps a minimum of 128 (or 112) pixels of height even where the panel is
    // shorter.
    pedalDisplay.setBounds (clampedRectangle (left, position.getY() + m.pick (66, 48), innerWidth,
                                              juce::jmax (position.getHeight() - m.pick (132, 94), m.pick (128, 112))));
    positionDivider = clampedRectangle (left, position.getBottom() - m.pick (56, 40), innerWidth, 1);

    const auto rowY = position.getBottom() - m.pick (42, 32);
    // The switch leaves room for the Learn button: for a wide panel W pixels across, the button
    // ends at x + 18 + (W - 112) + 8 + 68 = x + W - 18, one inset from the panel's right edge.
    directMidiToggle.setBounds (clampedRectangle (left, rowY, position.getWidth() - m.learnWidth - m.pick (44, 30), m.controlHeight));
    learnButton.setBounds (directMidiToggle.getRight() + m.pick (8, 6), rowY, m.learnWidth, m.controlHeight);

    layoutResponseControls (responseArea);

    supportButton.setBounds (footerBounds.getRight() - m.pick (76, 56), footerBounds.getY() + 1, m.pick (76, 56), 22);

    // The two large views lie behind everything, so no control they overlap at small sizes is hidden.
    pedalDisplay.toBack();
    curveDisplay.toBack();

    layoutPresetSelectorAndHelpButton (presetPlacement);

    // These controls are lifted above both large views, in this order.
    for (auto* child : std::initializer_list<juce::Component*> { &supportButton, &directMidiToggle, &learnButton,
                                                                  &invertToggle, &helpButton, &levelRangeDisplay })
        child->toFront (false);

    // The help covers the window but for the buttons that stay usable while it is open.
    helpOverlay.setBounds (getLocalBounds());
    // A window too small for a content area falls back to its own bounds less 14 pixels.
    helpOverlay.layOut (contentBounds.isEmpty() ? getLocalBounds().reduced (14) : contentBounds, supportButton.getBounds(),
                        websiteLink);

    // Raised after the overlay, so these stay usable on top of it.
    for (auto* child : std::initializer_list<juce::Component*> { &helpOverlay, &supportButton, &helpButton, &websiteLink })
        child->toFront (false);

    // A question about presets covers the whole window, over everything.
    presetDialog.setBounds (getLocalBounds());
    presetDialog.toFront (false);

    if (! titleArea.isEmpty())
    {
        const auto height = titleArea.getHeight();
        // The logo grows with the title's height: a height under 18 gives 26, under 32 gives the
        // height plus 8 (30 gives 38), and anything taller gives 40. The title is then shifted
        // right past the logo and its gap.
        const auto logoSide = height < 18 ? 26 : (height < 32 ? height + 8 : 40);
        const auto logoGap = logoSide > 30 ? 8 : 6;

        logoBounds = { titleArea.getX(), titleArea.getY() + height / 2 - logoSide / 2, logoSide, logoSide };
        titleArea = clampedRectangle (titleArea.getX() + logoSide + logoGap, titleArea.getY(),
                                      titleArea.getWidth() - (logoSide + logoGap), height);
    }

    titleBounds = titleArea;
    // The layout may have moved the focused control, so its ring area is worked out again.
    updateFocusRingArea();
}

void TreadmoorAudioProcessorEditor::layoutResponseControls (juce::Rectangle<int> area)
{
    // Uses the same width threshold as Metrics.
    const auto wide = getWidth() >= 644;
    const auto responseMinimum = wide ? 210 : 160;
    const auto rangeMinimum = wide ? 88 : 64;
    const auto splitGap = wide ? 14 : 8;
    const auto width = area.getWidth();

    levelRangeDisplay.setBounds ({});

    // The range panel takes a quarter (or a fifth) of the area, unless that would squeeze either panel
    // below what its view needs; then the response panel gets the whole area.
    auto rangeWidth = 0;

    if (wide)
    {
        // For a wide area 440 across: min(110, 106) = 106, leaving 320 for the response panel. For
        // 300: 88 leaves 198, under 210, so the retry gives 78, which is below the 88 minimum, so
        // the response panel takes the whole area.
        rangeWidth = width >= 352 ? juce::jmin (width / 4, 106) : 88;

        if (width - rangeWidth - splitGap < responseMinimum)
            rangeWidth = width >= 390 ? juce::jmin (width / 5, 96) : 78;
    }
    else
    {
        rangeWidth = width >= 256 ? juce::jmin (width / 4, 78) : 64;

        if (width - rangeWidth - splitGap < responseMinimum)
            rangeWidth = width >= 320 ? juce::jmin (width / 5, 72) : 64;
    }

    // The split is kept only when both panels reach their minimum widths.
    if (rangeWidth >= rangeMinimum && width - splitGap - rangeWidth >= responseMinimum)
    {
        rangePanel = { area.getRight() - rangeWidth, area.getY(), rangeWidth, area.getHeight() };
        responsePanel = area.withWidth (width - rangeWidth - splitGap);
    }
    else
    {
        rangePanel = {};
        responsePanel = area;
    }

    // A range panel under 88 pixels wide uses the tighter insets, and the response panel uses them
    // too.
    const auto narrowRange = ! rangePanel.isEmpty() && rangePanel.getWidth() < 88;
    const auto inset = narrowRange ? 12 : 18;
    const auto response = responsePanel;

    // The heading is 86 to 190 pixels wide, leaving about 110 pixels for the switch beside it.
    responseHeading = { response.getX() + inset, response.getY() + (wide ? 16 : 10),
                        juce::jlimit (86, 190, response.getWidth() - 2 * inset - 110), 20 };

    if (! rangePanel.isEmpty())
        rangeHeading = clampedRectangle (rangePanel.getX() + inset, responseHeading.getY(), rangePanel.getWidth() - 2 * inset, 20);

    // A first place at the response panel's top right; once the curve is placed, the switch is
    // moved to line up with the curve.
    invertToggle.setBounds (response.getRight() - inset - 98, response.getY() + 12, 98, 24);

    // The curve is the largest square that fits below the heading and the switch, centred.
    const auto top = juce::jmax (responseHeading.getBottom() + 8, invertToggle.getBottom() + 6);
    const auto roomWidth = response.getWidth() - 2 * inset;
    const auto roomHeight = response.getBottom() - top - 12;

    if (roomWidth > 0 && roomHeight > 0)
    {
        // The side is never below 96, even beyond the room. When it is larger, the offsets clamp
        // at 0 and the square hangs from the top left.
        const auto side = juce::jmax (juce::jmin (roomWidth, roomHeight), 96);
        curveDisplay.setBounds (response.getX() + inset + juce::jmax (0, (roomWidth - side) / 2),
                                top + juce::jmax (0, (roomHeight - side) / 2), side, side);

        // Reverse belongs to the curve: it sits 4 pixels inside the curve'placement right edge.
        invertToggle.setBounds (curveDisplay.getRight() - 102, invertToggle.getY(), 98, 24);
    }
    else
    {
        // No room leaves the curve view with empty bounds.
        curveDisplay.setBounds ({});
    }

    if (! rangePanel.isEmpty())
    {
        const auto rangeInset = narrowRange ? 8 : 12;
        const auto y = rangeHeading.getBottom() + 10;
        // The range view starts 10 pixels below its heading and ends 14 above the panel's bottom,
        // but is never shorter than 120.
        levelRangeDisplay.setBounds (clampedRectangle (rangePanel.getX() + rangeInset, y, rangePanel.getWidth() - 2 * rangeInset,
                                                       juce::jmax (rangePanel.getBottom() - y - 14, 120)));
    }
}

void TreadmoorAudioProcessorEditor::layoutPresetSelectorAndHelpButton (juce::Rectangle<int> placement)
{
    // The selector's height is kept within 22 to 30 and centred vertically in the placement.
    const auto height = juce::jlimit (22, 30, placement.getHeight());
    const auto y = placement.getY() + (placement.getHeight() - height) / 2;

    // Closed help gives the help button empty bounds, and the selector runs to 12 pixels inside
    // the content's right edge.
    if (! isHelpOpen())
    {
        helpButton.setBounds ({});
        hostedPresetSelector.setBounds (clampedRectangle (placement.getX(), y, contentBounds.getRight() - 12 - placement.getX(), height));
    }
    else
    {
        const auto side = juce::jmax (height, 26);
        helpButton.setBounds (contentBounds.getRight() - 12 - side, y, side, height);

        // Where the help button leaves no width at all, the selector takes the whole placement
        // instead.
        if (const auto width = helpButton.getX() - placement.getX() - 6; width > 0)
            hostedPresetSelector.setBounds (placement.getX(), y, width, height);
        else
            hostedPresetSelector.setBounds (placement);
    }

    syncHostedPresetSelectorToProcessorState();
    hostedPresetSelector.setVisible (! isHelpOpen());
    hostedPresetSelector.toFront (false);
}

// Each recorded rectangle of the last layout paired with its name, ending with the help overlay's
// footer text area.
std::vector<std::pair<juce::String, juce::Rectangle<int>>> TreadmoorAudioProcessorEditor::getLayoutRectangles() const
{
    return { { "contentBounds", contentBounds },
             { "logoBounds", logoBounds },
             { "titleBounds", titleBounds },
             { "positionPanel", positionPanel },
             { "responsePanel", responsePanel },
             { "rangePanel", rangePanel },
             { "footerBounds", footerBounds },
             { "positionHeading", positionHeading },
             { "responseHeading", responseHeading },
             { "rangeHeading", rangeHeading },
             { "hostControlBadge", hostControlBadge },
             { "positionDivider", positionDivider },
             { "helpFooterText", helpOverlay.getFooterText() } };
}
