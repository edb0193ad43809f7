#include "PluginEditor.h"

#include <tuple>

// The window is laid out from its size alone, in whole pixels: no scaling transform, so text and lines
// stay crisp at every size. Wide windows (644 and up) get roomier margins; narrow ones the compact
// variant, and a narrow window taller than wide stacks the panels.
namespace
{
struct Metrics
{
    int cw, ch;        // the content area inside the 12-pixel window margin
    bool wide, portrait;
    int p;             // margin inside the content area
    int i;             // inset inside a panel
    int iw, ih;        // the content area less its margin
    int x0, y0;        // top left of the panels
    int header;
    int footAllow;     // room below the panels
    int avail;         // the panels' height, gaps included
    int ctrlH, learnW;

    Metrics (int width, int height)
    {
        cw = juce::jmax (0, width - 24);
        ch = juce::jmax (0, height - 24);
        wide = width >= 644;
        portrait = ! wide && ch > cw;
        p = wide ? 12 : 8;
        i = wide ? 18 : 12;
        iw = juce::jmax (0, cw - 2 * p);
        ih = juce::jmax (0, ch - 2 * p);
        x0 = 12 + p;
        header = juce::jmin (ih, portrait ? 106 : (wide ? 58 : 54));
        y0 = 12 + p + header;
        footAllow = juce::jmin (ih - header, p + 20);
        avail = ih - header - footAllow;
        ctrlH = wide ? 24 : 22;
        learnW = wide ? 68 : 52;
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

    contentBounds = { 12, 12, m.cw, m.ch };

    for (auto* area : { &logoBounds, &titleBounds, &positionPanel, &responsePanel, &rangePanel, &footerBounds,
                        &positionHeading, &responseHeading, &rangeHeading, &hostControlBadge, &positionDivider })
        *area = {};

    juce::Rectangle<int> titleArea, presetPlacement, responseArea;

    if (! m.portrait)
    {
        titleArea = m.wide ? juce::Rectangle<int> (36, 24, 230, 34) : juce::Rectangle<int> (28, 20, 170, 30);

        const auto [selectorWidth, step, selectorHeight] = m.wide ? (m.cw < 720 ? std::tuple (280, 6, 32) : std::tuple (324, 8, 32))
                                                                  : std::tuple (232, 5, 28);
        presetPlacement = { 12 + m.cw - selectorWidth - selectorHeight - 3 * step - 24, m.pick (25, 22),
                            selectorWidth + 2 * step, selectorHeight };

        auto positionWidth = m.wide ? 300 : juce::jlimit (200, 230, 2 * m.iw / 5);
        positionWidth = juce::jmin (positionWidth, m.iw);
        const auto gap = juce::jmin (m.iw - positionWidth, m.pick (16, 8));
        const auto panelHeight = m.avail - juce::jmin (m.avail, m.pick (10, 6));

        positionPanel = { m.x0, m.y0, positionWidth, panelHeight };
        responseArea = { m.x0 + positionWidth + gap, m.y0, m.iw - positionWidth - gap, panelHeight };
        footerBounds = { m.x0, m.y0 + m.avail + m.pick (4, 3), m.iw,
                         m.footAllow < m.pick (9, 7) ? 0 : m.footAllow - m.pick (8, 6) };
    }
    else
    {
        titleArea = { m.x0, m.x0, m.iw, 34 };
        presetPlacement = { m.x0, m.p + 74, m.iw, 32 };

        const auto v = m.avail - juce::jmin (m.avail, 8);
        const auto q = v > 451 ? juce::jmin (v / 2, 270) : 226;
        const auto positionHeight = juce::jmin (v, q);
        const auto gap = juce::jmin (v - positionHeight, 8);

        positionPanel = { m.x0, m.y0, m.iw, positionHeight };
        responseArea = { m.x0, m.y0 + positionHeight + gap, m.iw, v - positionHeight - gap };
        footerBounds = { m.x0, m.y0 + m.avail + 4, m.iw, m.footAllow < 9 ? 0 : m.footAllow - 8 };
    }

    const auto pos = positionPanel;
    positionHeading = { pos.getX() + m.i, pos.getY() + m.i, m.pick (120, 80), 20 };
    hostControlBadge = m.wide ? juce::Rectangle<int> (pos.getRight() - 148, positionHeading.getY() - 2, 130, 24)
                              : juce::Rectangle<int> (pos.getRight() - 100, positionHeading.getY() + 1, 88, 18);
    pedalDisplay.setBounds (clampedRectangle (pos.getX() + m.i, pos.getY() + m.pick (66, 48), pos.getWidth() - 2 * m.i,
                                              juce::jmax (pos.getHeight() - m.pick (132, 94), m.pick (128, 112))));
    positionDivider = clampedRectangle (pos.getX() + m.i, pos.getBottom() - m.pick (56, 40), pos.getWidth() - 2 * m.i, 1);

    const auto rowY = pos.getBottom() - m.pick (42, 32);
    directMidiToggle.setBounds (clampedRectangle (pos.getX() + m.i, rowY, pos.getWidth() - m.learnW - m.pick (44, 30), m.ctrlH));
    learnButton.setBounds (directMidiToggle.getRight() + m.pick (8, 6), rowY, m.learnW, m.ctrlH);

    layoutResponseControls (responseArea);

    supportButton.setBounds (footerBounds.getRight() - m.pick (76, 56), footerBounds.getY() + 1, m.pick (76, 56), 22);

    // The two large views lie behind everything, so no control they overlap at small sizes is hidden.
    pedalDisplay.toBack();
    curveDisplay.toBack();

    layoutPresetSelectorAndHelpButton (presetPlacement);

    for (auto* child : std::initializer_list<juce::Component*> { &supportButton, &directMidiToggle, &learnButton,
                                                                  &invertToggle, &helpButton, &levelRangeDisplay })
        child->toFront (false);

    // The help covers the window but for the buttons that stay usable while it is open.
    helpOverlay.setBounds (getLocalBounds());
    helpOverlay.layOut (contentBounds.isEmpty() ? getLocalBounds().reduced (14) : contentBounds, supportButton.getBounds(),
                        websiteLink);

    for (auto* child : std::initializer_list<juce::Component*> { &helpOverlay, &supportButton, &helpButton, &websiteLink })
        child->toFront (false);

    if (! titleArea.isEmpty())
    {
        const auto th = titleArea.getHeight();
        const auto side = th < 18 ? 26 : (th < 32 ? th + 8 : 40);

        logoBounds = { titleArea.getX(), titleArea.getY() + th / 2 - side / 2, side, side };
        titleArea = clampedRectangle (titleArea.getX() + (side > 30 ? side + 8 : side + 6), titleArea.getY(),
                                      titleArea.getWidth() - (side < 31 ? side + 6 : side + 8), th);
    }

    titleBounds = titleArea;
    updateFocusRingArea();
}

void TreadmoorAudioProcessorEditor::layoutResponseControls (juce::Rectangle<int> r)
{
    const auto wide = getWidth() >= 644;
    const auto responseMinimum = wide ? 210 : 160;
    const auto rangeMinimum = wide ? 88 : 64;
    const auto splitGap = wide ? 14 : 8;
    const auto rw = r.getWidth();

    levelRangeDisplay.setBounds ({});

    // The range panel takes a quarter (or a fifth) of the area, unless that would squeeze either panel
    // below what its view needs; then the response panel gets the whole area.
    auto candidate = 0;

    if (wide)
    {
        candidate = rw >= 352 ? juce::jmin (rw / 4, 106) : 88;

        if (rw - candidate - splitGap < responseMinimum)
            candidate = rw >= 390 ? juce::jmin (rw / 5, 96) : 78;
    }
    else
    {
        candidate = rw >= 256 ? juce::jmin (rw / 4, 78) : 64;

        if (rw - candidate - splitGap < responseMinimum)
            candidate = rw >= 320 ? juce::jmin (rw / 5, 72) : 64;
    }

    if (candidate >= rangeMinimum && rw - splitGap - candidate >= responseMinimum)
    {
        rangePanel = { r.getRight() - candidate, r.getY(), candidate, r.getHeight() };
        responsePanel = r.withWidth (rw - candidate - splitGap);
    }
    else
    {
        rangePanel = {};
        responsePanel = r;
    }

    const auto narrowRange = ! rangePanel.isEmpty() && rangePanel.getWidth() < 88;
    const auto q1 = narrowRange ? 12 : 18;
    const auto response = responsePanel;

    responseHeading = { response.getX() + q1, response.getY() + (wide ? 16 : 10),
                        juce::jlimit (86, 190, response.getWidth() - 2 * q1 - 110), 20 };

    if (! rangePanel.isEmpty())
        rangeHeading = clampedRectangle (rangePanel.getX() + q1, responseHeading.getY(), rangePanel.getWidth() - 2 * q1, 20);

    invertToggle.setBounds (response.getRight() - q1 - 98, response.getY() + 12, 98, 24);

    // The curve is the largest square that fits below the heading and the switch, centred.
    const auto top = juce::jmax (responseHeading.getBottom() + 8, invertToggle.getBottom() + 6);
    const auto aw = response.getWidth() - 2 * q1;
    const auto ah = response.getBottom() - top - 12;

    if (aw > 0 && ah > 0)
    {
        const auto side = juce::jmax (juce::jmin (aw, ah), 96);
        curveDisplay.setBounds (response.getX() + q1 + juce::jmax (0, (aw - side) / 2),
                                top + juce::jmax (0, (ah - side) / 2), side, side);

        // Reverse belongs to the curve: it sits 4 pixels inside the curve's right edge.
        invertToggle.setBounds (curveDisplay.getRight() - 102, invertToggle.getY(), 98, 24);
    }
    else
    {
        curveDisplay.setBounds ({});
    }

    if (! rangePanel.isEmpty())
    {
        const auto q2 = narrowRange ? 8 : 12;
        const auto y = rangeHeading.getBottom() + 10;
        levelRangeDisplay.setBounds (clampedRectangle (rangePanel.getX() + q2, y, rangePanel.getWidth() - 2 * q2,
                                                       juce::jmax (rangePanel.getBottom() - y - 14, 120)));
    }
}

void TreadmoorAudioProcessorEditor::layoutPresetSelectorAndHelpButton (juce::Rectangle<int> s)
{
    const auto d = juce::jlimit (22, 30, s.getHeight());
    const auto y = s.getY() + (s.getHeight() - d) / 2;

    if (! isHelpOpen())
    {
        helpButton.setBounds ({});
        hostedPresetSelector.setBounds (clampedRectangle (s.getX(), y, contentBounds.getRight() - 12 - s.getX(), d));
    }
    else
    {
        const auto side = juce::jmax (d, 26);
        helpButton.setBounds (contentBounds.getRight() - 12 - side, y, side, d);

        if (const auto width = helpButton.getX() - s.getX() - 6; width > 0)
            hostedPresetSelector.setBounds (s.getX(), y, width, d);
        else
            hostedPresetSelector.setBounds (s);
    }

    syncHostedPresetSelectorToProcessorState();
    hostedPresetSelector.setVisible (! isHelpOpen());
    hostedPresetSelector.toFront (false);
}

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
