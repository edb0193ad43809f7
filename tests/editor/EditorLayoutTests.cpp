/*
 * The ReferenceLayout suite is parameterised by an index that picks both the size from
 * referenceSizes and the expected rectangle from each placement's array, so the two tables must
 * keep the same order. The EditorLayout tests set sizes of their own: the widths where the range
 * panel appears, the portrait stack, the host's constrained sizes, sizes under the limits, and the
 * stacking order of children. Every check goes through boundsOf(), so layout rectangles and child
 * bounds are compared alike.
 */
#include "EditorFixture.h"

#include <array>

// Where everything sits at the four reference sizes, at the edges between the layout's variants, and
// at sizes a host should not ask for but might.
namespace
{
using Rect = juce::Rectangle<int>;

struct ReferenceSize
{
    const char* name;
    int width;
    int height;
};

// The names become the instantiated tests' suffixes.
constexpr std::array<ReferenceSize, 4> referenceSizes { { { "Default760x480", 760, 480 },
                                                          { "Smallest570x360", 570, 360 },
                                                          { "Largest1100x720", 1100, 720 },
                                                          { "Portrait570x720", 570, 720 } } };

struct Placement
{
    const char* name;  // a child's member name or a layout rectangle's
    // Indexed by the same parameter as referenceSizes.
    std::array<Rect, 4> bounds;  // at each reference size, in order
};

const Placement referencePlacements[] {
    { "contentBounds",        { Rect (12, 12, 736, 456), Rect (12, 12, 546, 336), Rect (12, 12, 1076, 696), Rect (12, 12, 546, 696) } },
    { "logoBounds",           { Rect (36, 21, 40, 40), Rect (28, 16, 38, 38), Rect (36, 21, 40, 40), Rect (20, 17, 40, 40) } },
    { "titleBounds",          { Rect (84, 24, 182, 34), Rect (74, 20, 124, 30), Rect (84, 24, 182, 34), Rect (68, 20, 482, 34) } },
    { "hostedPresetSelector", { Rect (344, 26, 392, 30), Rect (259, 22, 287, 28), Rect (684, 26, 392, 30), Rect (20, 83, 526, 30) } },
    { "positionPanel",        { Rect (24, 82, 300, 332), Rect (20, 74, 212, 232), Rect (24, 82, 300, 572), Rect (20, 126, 530, 269) } },
    { "responsePanel",        { Rect (340, 82, 283, 332), Rect (240, 74, 225, 232), Rect (340, 82, 616, 572), Rect (20, 403, 444, 261) } },
    { "rangePanel",           { Rect (637, 82, 99, 332), Rect (473, 74, 77, 232), Rect (970, 82, 106, 572), Rect (472, 403, 78, 261) } },
    { "positionHeading",      { Rect (42, 100, 120, 20), Rect (32, 86, 80, 20), Rect (42, 100, 120, 20), Rect (32, 138, 80, 20) } },
    { "responseHeading",      { Rect (358, 98, 137, 20), Rect (252, 84, 91, 20), Rect (358, 98, 190, 20), Rect (32, 413, 190, 20) } },
    { "rangeHeading",         { Rect (655, 98, 63, 20), Rect (485, 84, 53, 20), Rect (988, 98, 70, 20), Rect (484, 413, 54, 20) } },
    { "hostControlBadge",     { Rect (176, 98, 130, 24), Rect (132, 87, 88, 18), Rect (176, 98, 130, 24), Rect (450, 139, 88, 18) } },
    { "pedalDisplay",         { Rect (42, 148, 264, 200), Rect (32, 122, 188, 138), Rect (42, 148, 264, 440), Rect (32, 174, 506, 175) } },
    { "positionDivider",      { Rect (42, 358, 264, 1), Rect (32, 266, 188, 1), Rect (42, 598, 264, 1), Rect (32, 355, 506, 1) } },
    { "directMidiToggle",     { Rect (42, 372, 188, 24), Rect (32, 274, 130, 22), Rect (42, 612, 188, 24), Rect (32, 363, 448, 22) } },
    { "learnButton",          { Rect (238, 372, 68, 24), Rect (168, 274, 52, 22), Rect (238, 612, 68, 24), Rect (486, 363, 52, 22) } },
    { "curveDisplay",         { Rect (358, 140, 247, 247), Rect (263, 116, 178, 178), Rect (390, 126, 516, 516), Rect (138, 445, 207, 207) } },
    { "invertToggle",         { Rect (503, 94, 98, 24), Rect (339, 86, 98, 24), Rect (804, 94, 98, 24), Rect (243, 415, 98, 24) } },
    { "levelRangeDisplay",    { Rect (649, 128, 75, 272), Rect (481, 114, 61, 178), Rect (982, 128, 82, 512), Rect (480, 443, 62, 207) } },
    { "footerBounds",         { Rect (24, 428, 712, 24), Rect (20, 315, 530, 22), Rect (24, 668, 1052, 24), Rect (20, 676, 530, 20) } },
    { "supportButton",        { Rect (660, 429, 76, 22), Rect (494, 316, 56, 22), Rect (1000, 669, 76, 22), Rect (494, 677, 56, 22) } },
};

class ReferenceLayout : public EditorTest,
                        public testing::WithParamInterface<size_t> {};

// Each placement's name is streamed into the failure message, so one wrong rectangle names itself.
TEST_P (ReferenceLayout, PlacesEveryItemAsTheReferenceTableSays)
{
    const auto size = referenceSizes[GetParam()];
    editor->setSize (size.width, size.height);

    for (const auto& placement : referencePlacements)
        EXPECT_EQ (boundsOf (placement.name), placement.bounds[GetParam()]) << placement.name;

    // Help closed: no close button, no link, no footer text.
    EXPECT_TRUE (boundsOf ("helpButton").isEmpty());
    // The footer text's rectangle is empty while help is closed.
    EXPECT_TRUE (boundsOf ("helpFooterText").isEmpty());
    EXPECT_FALSE (child ("helpButton").isVisible());
    EXPECT_FALSE (child ("websiteLink").isVisible());
}

TEST_P (ReferenceLayout, OpeningHelpSwapsTheSelectorForTheCloseButtonAndKeepsThePanels)
{
    const auto size = referenceSizes[GetParam()];
    editor->setSize (size.width, size.height);
    // Captured before help opens, to compare with after it closes again.
    const auto selector = boundsOf ("hostedPresetSelector");
    const auto content = boundsOf ("contentBounds");

    editor->setHelpOpen (true);

    for (const auto& placement : referencePlacements)
    {
        // The selector is left out, since it is hidden while help is open.
        if (juce::String (placement.name) != "hostedPresetSelector")
        {
            EXPECT_EQ (boundsOf (placement.name), placement.bounds[GetParam()]) << placement.name;
        }
    }

    // A square of 26 to 30 pixels at the header row's right end, 12 pixels inside the content.
    const auto close = boundsOf ("helpButton");
    EXPECT_TRUE (child ("helpButton").isVisible());
    EXPECT_FALSE (child ("hostedPresetSelector").isVisible());
    EXPECT_EQ (close.getWidth(), close.getHeight());
    EXPECT_GE (close.getWidth(), 26);
    EXPECT_LE (close.getWidth(), 30);
    EXPECT_EQ (close.getRight(), content.getRight() - 12);
    // Vertically centred on the row the selector occupied.
    EXPECT_EQ (close.getCentreY(), selector.getCentreY());

    editor->setHelpOpen (false);

    // Closing help puts the selector back exactly where it was.
    EXPECT_EQ (boundsOf ("hostedPresetSelector"), selector);
    EXPECT_TRUE (boundsOf ("helpButton").isEmpty());
}

// Indices 0 to 3, one instance per reference size.
INSTANTIATE_TEST_SUITE_P (AtEachReferenceSize, ReferenceLayout, testing::Range<size_t> (0, referenceSizes.size()),
                          [] (const auto& sizeInfo) { return std::string (referenceSizes[sizeInfo.param].name); });

using EditorLayout = EditorTest;

TEST_F (EditorLayout, CloseButtonIsThirtyPixelsSquareAtTheDefaultSize)
{
    editor->setHelpOpen (true);

    // The content's right edge is at 12 + 736 = 748; 12 inside is 736, so the 30-pixel square
    // starts at 706.
    EXPECT_EQ (boundsOf ("helpButton"), Rect (706, 26, 30, 30));
}

TEST_F (EditorLayout, RangePanelNeedsRoomForBothItsViewAndTheCurve)
{
    struct Case
    {
        int width;
        int rangeWidth;  // 0: no range panel
    };

    // 643 is compact, with its narrower minimums; 644 to 675 are wide but too narrow for two panels.
    for (const auto& [width, rangeWidth] : { Case { 643, 78 }, Case { 644, 0 }, Case { 660, 0 }, Case { 675, 0 },
                                            Case { 676, 88 }, Case { 760, 99 } })
    {
        SCOPED_TRACE (width);
        // A height of 480 keeps the window wider than tall, so only the width decides which
        // variant is used.
        editor->setSize (width, 480);

        EXPECT_EQ (boundsOf ("rangePanel").getWidth(), rangeWidth);
        EXPECT_EQ (boundsOf ("rangeHeading").isEmpty(), rangeWidth == 0);
        EXPECT_EQ (boundsOf ("levelRangeDisplay").isEmpty(), rangeWidth == 0);
    }

    // Without the range panel the response panel takes the whole area right of the position panel.
    for (auto width = 644; width <= 675; ++width)
    {
        SCOPED_TRACE (width);
        editor->setSize (width, 480);

        EXPECT_TRUE (boundsOf ("rangePanel").isEmpty());
        EXPECT_EQ (boundsOf ("levelRangeDisplay"), Rect());
        // At a width of 660 the content ends at 648, so the panel is 296 wide and ends 12 inside
        // it, at 636.
        EXPECT_EQ (boundsOf ("responsePanel"), Rect (340, 82, width - 364, 332));
    }
}

TEST_F (EditorLayout, CurveSpansTheWholeResponsePanelAt660)
{
    editor->setSize (660, 480);

    const auto curve = boundsOf ("curveDisplay");
    const auto response = boundsOf ("responsePanel");

    // 260 is the 296-pixel panel less 18 on each side: from 340 + 18 = 358 to 636 - 18 = 618.
    EXPECT_EQ (curve, Rect (358, 134, 260, 260));
    EXPECT_EQ (curve.getX(), response.getX() + 18);
    EXPECT_EQ (curve.getRight(), response.getRight() - 18);
    // Reverse stays 4 pixels inside the curve's right edge.
    EXPECT_EQ (boundsOf ("invertToggle"), Rect (516, 94, 98, 24));
}

TEST_F (EditorLayout, PortraitStacksThePanelsUnderASelectorRowOfItsOwn)
{
    // Taller than wide, so the portrait variant is used.
    editor->setSize (600, 700);

    const auto position = boundsOf ("positionPanel");
    const auto response = boundsOf ("responsePanel");
    const auto selector = boundsOf ("hostedPresetSelector");

    // 8 pixels in on each side, as at the portrait reference, where the panel starts at 20 and the
    // content at 12 and is 546 - 16 = 530 wide.
    EXPECT_EQ (position.getWidth(), boundsOf ("contentBounds").getWidth() - 16);
    EXPECT_GT (response.getY(), position.getBottom());
    EXPECT_GT (selector.getY(), boundsOf ("titleBounds").getBottom());
    EXPECT_LT (selector.getBottom(), position.getY());
    EXPECT_EQ (selector.getX(), position.getX());

    // A compact window wider than tall keeps the panels side by side.
    editor->setSize (600, 400);
    EXPECT_EQ (boundsOf ("responsePanel").getY(), boundsOf ("positionPanel").getY());
}

TEST_F (EditorLayout, FollowsTheHostWithinTheLimitsAndStopsAtThem)
{
    struct Case
    {
        Rect asked;
        Rect given;
    };

    for (const auto& [asked, given] : { Case { { 0, 0, 900, 600 }, { 0, 0, 900, 600 } },
                                        Case { { 0, 0, 2000, 2000 }, { 0, 0, 1100, 720 } },
                                        Case { { 0, 0, 100, 100 }, { 0, 0, 570, 360 } },
                                        Case { { 0, 0, 300, 1000 }, { 0, 0, 570, 720 } } })
    {
        // Goes through the editor's constrainer, which clamps each dimension on its own: 300 x
        // 1000 gives the smallest width and the largest height.
        editor->setBoundsConstrained (asked);
        EXPECT_EQ (editor->getBounds(), given) << asked.toString();
        // The content is the window inset by 12 pixels on every side, at whatever size was given.
        EXPECT_EQ (boundsOf ("contentBounds"), given.withZeroOrigin().reduced (12));
    }
}

TEST_F (EditorLayout, SizesBelowTheLimitsKeepEverySizeAtZeroOrMoreAndTheViewsUsable)
{
    // Set with setSize(), from nothing at all to each dimension one pixel under the limits, and a
    // tall, narrow window.
    for (const auto& [width, height] : { std::pair (0, 0), std::pair (40, 30), std::pair (200, 150), std::pair (569, 359),
                                        std::pair (300, 900) })
    {
        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
        editor->setSize (width, height);

        for (const auto& [name, rectangle] : editor->getLayoutRectangles())
        {
            EXPECT_GE (rectangle.getWidth(), 0) << name;
            EXPECT_GE (rectangle.getHeight(), 0) << name;
        }

        for (auto* component : editor->getChildren())
        {
            EXPECT_GE (component->getWidth(), 0) << component->getComponentID();
            EXPECT_GE (component->getHeight(), 0) << component->getComponentID();
        }

        // The pedal view keeps at least 112 pixels of height, even at 0 x 0.
        EXPECT_GE (boundsOf ("pedalDisplay").getHeight(), 112);

        // The curve and range views may be left out; each is checked only when it has bounds.
        if (const auto curve = boundsOf ("curveDisplay"); ! curve.isEmpty())
        {
            EXPECT_GE (curve.getWidth(), 96);
        }

        if (const auto range = boundsOf ("levelRangeDisplay"); ! range.isEmpty())
        {
            EXPECT_GE (range.getHeight(), 120);
        }

        // Painting what cannot fit must not fail either.
        if (width > 0 && height > 0)
        {
            // Only at a nonzero size, since an image of no area cannot be valid.
            EXPECT_TRUE (renderWindow().isValid());
        }
    }
}

TEST_F (EditorLayout, ControlsStayInFrontOfTheLargeViewsTheyOverlap)
{
    // So small that the views run over the controls: every control must still take its clicks.
    editor->setSize (300, 200);

    for (const auto* id : { "directMidiToggle", "learnButton", "invertToggle", "supportButton", "hostedPresetSelector" })
    {
        const auto& control = child (id);

        // A control whose centre lies outside the window cannot be clicked there and is skipped.
        if (editor->getLocalBounds().contains (control.getBounds().getCentre()))
        {
            // getComponentAt() returns the frontmost child at the point, so a view on top of the
            // control would fail here.
            EXPECT_EQ (editor->getComponentAt (control.getBounds().getCentre()), &control) << id;
        }
    }

    const auto& children = editor->getChildren();
    // A child later in the editor's list is drawn in front of the earlier ones and gets the mouse
    // first.
    const auto indexOf = [&] (const char* id) { return children.indexOf (&child (id)); };

    for (const auto* id : { "hostedPresetSelector", "supportButton", "directMidiToggle", "learnButton", "invertToggle",
                            "helpButton", "levelRangeDisplay", "websiteLink" })
    {
        EXPECT_GT (indexOf (id), indexOf ("pedalDisplay")) << id;
        EXPECT_GT (indexOf (id), indexOf ("curveDisplay")) << id;
    }
}
}
