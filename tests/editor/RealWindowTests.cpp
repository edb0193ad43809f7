// The editor in a real window on a virtual display (tests/host/window/with-display.sh gives it one):
// whatever changes, once the window has caught up, the X server's pixels of it equal a full render of
// the same state drawn into an image.
#include "EditorChanges.h"
#include "EditorFixture.h"
#include "RepaintRecorder.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// The server's side: the window's pixels as the server holds them, read back with XGetImage over a
// connection of the test's own.
class ServerPixels
{
public:
    ServerPixels() : display (XOpenDisplay (nullptr)) {}
    ~ServerPixels()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const noexcept { return display != nullptr; }

    // Whether the server lets clients share images with it (MIT-SHM), which decides the format JUCE
    // renders a window in.
    bool sharesImages() const
    {
        int opcode = 0, event = 0, error = 0;
        return XQueryExtension (display, "MIT-SHM", &opcode, &event, &error) != 0;
    }

    // The pointer goes to the screen's far corner, where it neither hovers over the window nor raises a
    // tooltip on it.
    void parkPointer()
    {
        const auto screen = DefaultScreen (display);
        XWarpPointer (display, None, RootWindow (display, screen), 0, 0, 0, 0,
                      DisplayWidth (display, screen) - 1, DisplayHeight (display, screen) - 1);
        XSync (display, False);
    }

    // Invalid while the window is not mapped at that size.
    juce::Image capture (::Window window, int width, int height)
    {
        XSync (display, False);
        XWindowAttributes attributes {};

        if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable
            || attributes.width != width || attributes.height != height)
            return {};

        auto* image = XGetImage (display, window, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);

        if (image == nullptr)
            return {};

        juce::Image pixels (juce::Image::RGB, width, height, false, juce::SoftwareImageType());

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto p = XGetPixel (image, x, y);
                pixels.setPixelAt (x, y, juce::Colour ((juce::uint8) (p >> 16), (juce::uint8) (p >> 8), (juce::uint8) p));
            }
        }

        XDestroyImage (image);
        return pixels;
    }

private:
    ::Display* display;
};

// Rendered at another origin, as a window renders just the area it repaints, JUCE's anti-aliased edges
// come out a few levels apart from a render of the whole: noise along the 1-px lines where shapes meet.
// A stale area is 2-D and lies where the full render is flat. So a pixel may be off by 2 levels anywhere,
// and by more only next to an edge of the full render (its 3x3 neighbourhood there not flat); and no 3x3
// block may be off by more than that as a whole. (The window kept exactly to the areas it was asked to
// repaint is checked without any margin in EditorRepaintTests.)
constexpr int faintLevels = 2;

int levelsOff (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()), std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()), std::abs ((int) a.getAlpha() - (int) b.getAlpha()));
}

// How far a window's pixels are from a full render: the verdict, and the figures the margins come from.
struct PixelComparison
{
    juce::String fault;  // empty when the window shows the full render, up to rendering noise
    int largestOff = 0;
    int pixelsOff = 0;   // off by more than faintLevels, each next to an edge when there is no fault
};

PixelComparison compareWithFullRender (const juce::Image& shown, const juce::Image& expected)
{
    const auto width = shown.getWidth(), height = shown.getHeight();
    std::vector<int> off ((size_t) (width * height));
    PixelComparison result;

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto o = levelsOff (shown.getPixelAt (x, y), expected.getPixelAt (x, y));
            off[(size_t) (y * width + x)] = o;
            result.largestOff = juce::jmax (result.largestOff, o);
            result.pixelsOff += o > faintLevels ? 1 : 0;
        }
    }

    const auto neighbourhood = [&] (int x, int y)
    {
        return juce::Rectangle<int> (x - 1, y - 1, 3, 3).getIntersection ({ width, height });
    };

    const auto describe = [&] (int x, int y)
    {
        return "pixel (" + juce::String (x) + ", " + juce::String (y) + ") shows " + shown.getPixelAt (x, y).toDisplayString (false)
               + " where a full render has " + expected.getPixelAt (x, y).toDisplayString (false);
    };

    for (int y = 0; y < height && result.fault.isEmpty(); ++y)
    {
        for (int x = 0; x < width && result.fault.isEmpty(); ++x)
        {
            if (off[(size_t) (y * width + x)] <= faintLevels)
                continue;

            auto nearEdge = false, wholeBlockOff = x + 2 < width && y + 2 < height;
            const auto centre = expected.getPixelAt (x, y);
            const auto area = neighbourhood (x, y);

            for (int ny = area.getY(); ny < area.getBottom(); ++ny)
                for (int nx = area.getX(); nx < area.getRight(); ++nx)
                    nearEdge = nearEdge || levelsOff (expected.getPixelAt (nx, ny), centre) > faintLevels;

            for (int by = y; wholeBlockOff && by < y + 3; ++by)
                for (int bx = x; bx < x + 3; ++bx)
                    wholeBlockOff = wholeBlockOff && off[(size_t) (by * width + bx)] > faintLevels;

            if (! nearEdge)
                result.fault = describe (x, y) + ", where the full render is flat";
            else if (wholeBlockOff)
                result.fault = describe (x, y) + ", and so do the 3x3 pixels from there";
        }
    }

    return result;
}

class RealWindow : public EditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isOpen()) << "no X display; run under tests/host/window/with-display.sh";
        server.parkPointer();

        // JUCE renders a window in ARGB where the server lets it share images, in RGB otherwise; the two
        // differ in anti-aliased pixels.
        windowFormat = server.sharesImages() ? juce::Image::ARGB : juce::Image::RGB;

        editor->setTopLeftPosition (24, 24);
        editor->addToDesktop (0);
        ASSERT_NE (editor->getPeer(), nullptr);
        ASSERT_TRUE (bringToFrontWithKeyboard (*editor, displayTimeoutMs)) << "the window never received the keyboard";
    }

    // The figures behind the pixel margins, for choosing them from data.
    void TearDown() override
    {
        std::cout << "largest difference from a full render once caught up: " << largestOffSeen << " levels; most pixels off by more than "
                  << faintLevels << " levels in one check: " << mostPixelsOffSeen << std::endl;
    }

    // Runs the message loop, and with it the editor's timer and the window's repaints, until the server
    // shows what a full render shows. Empty when it does; otherwise the last difference seen.
    juce::String waitUntilCaughtUp()
    {
        juce::String difference;

        dispatchUntil ([&]
        {
            auto* peer = editor->getPeer();

            if (peer == nullptr)
            {
                difference = "the window has no peer";
                return false;
            }

            peer->performAnyPendingRepaintsNow();
            const auto expected = fullRender();
            const auto shown = server.capture ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle(),
                                               expected.getWidth(), expected.getHeight());

            if (! shown.isValid())
            {
                difference = "the window is not shown at " + expected.getBounds().toString();
                return false;
            }

            const auto comparison = compareWithFullRender (shown, expected);
            difference = comparison.fault;

            if (difference.isNotEmpty())
                return false;

            largestOffSeen = juce::jmax (largestOffSeen, comparison.largestOff);
            mostPixelsOffSeen = juce::jmax (mostPixelsOffSeen, comparison.pixelsOff);
            return true;
        }, displayTimeoutMs);

        return difference;
    }

    // The whole window drawn afresh into an image in the format the window renders in.
    juce::Image fullRender() const
    {
        juce::Image image (windowFormat, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
        return image;
    }

    // Gives a control the keyboard and waits until the window has it and shows it.
    void focus (juce::Component& control)
    {
        control.grabKeyboardFocus();
        ASSERT_TRUE (dispatchUntil ([&] { return control.hasKeyboardFocus (false); }, displayTimeoutMs))
            << "the focus stayed on " << (juce::Component::getCurrentlyFocusedComponent() != nullptr
                                              ? juce::Component::getCurrentlyFocusedComponent()->getTitle() : juce::String ("nothing"));
        ASSERT_EQ (waitUntilCaughtUp(), "");
    }

    // Where every child of the window is, for a failure message.
    juce::String childBounds() const
    {
        juce::String text;

        for (auto* child : editor->getChildren())
            text << " " << child->getComponentID() << " " << child->getBounds().toString() << (child->isVisible() ? "" : " (hidden)");

        return text;
    }

    // One tick of the editor's timer, as the message thread runs it.
    void tick() { static_cast<juce::Timer&> (*editor).timerCallback(); }

    // However long a loaded machine takes to map a window, hand it the keyboard and draw it.
    static constexpr int displayTimeoutMs = 30000;

    ServerPixels server;
    juce::Image::PixelFormat windowFormat = juce::Image::ARGB;
    int largestOffSeen = 0, mostPixelsOffSeen = 0;
};

TEST_F (RealWindow, ShowsAFullRenderOfTheStateAfterEveryChange)
{
    ASSERT_EQ (waitUntilCaughtUp(), "") << "when first opened";

    EditorChanges changes (processor, *editor, 1414);
    juce::StringArray made;

    for (int step = 0; step < 300; ++step)
    {
        made.add (changes.makeOne());
        changes.pinHostControlHold();

        // The tick comes before the reference render: drawing the state into an image is a paint too,
        // and one that met a state its view had not yet been asked to show would have it repainted whole.
        tick();

        if (! editor->isVisible())
            continue;

        ASSERT_EQ (waitUntilCaughtUp(), "") << "after step " << step << ": " << made.joinIntoString ("; ", juce::jmax (0, step - 4)) << "; children:" << childBounds();
    }

    for (const auto& kind : changes.kinds())
        EXPECT_TRUE (made.joinIntoString ("\n").contains (kind + ": ")) << kind << " never made";
}

// A layout moves the focused control and its ring with it. When the focus then goes elsewhere, the
// window is asked to repaint the ring where it was last drawn, not where the control stood before. The
// editor sits in a host's window of a fixed size, as many hosts show it, so that resizing it brings no
// repaint of the whole window and no focus events from the window manager, either of which would hide a
// ring left behind.
TEST_F (RealWindow, AMovedFocusRingIsClearedWhenTheFocusMovesOn)
{
    juce::Component hostWindow;
    hostWindow.setBounds (24, 24, 1100, 720);
    editor->removeFromDesktop();
    editor->setTopLeftPosition (0, 0);
    hostWindow.addAndMakeVisible (*editor);
    hostWindow.addToDesktop (0);
    hostWindow.setVisible (true);
    ASSERT_TRUE (bringToFrontWithKeyboard (hostWindow, displayTimeoutMs)) << "the host's window never received the keyboard";

    auto& window = RepaintRecorder::attachTo (*editor);
    auto& selector = child ("hostedPresetSelector");
    auto& handle = dynamic_cast<CurveDisplay&> (child ("curveDisplay"))
                       .getHandle (CurveDisplay::DragHandle::taper);

    // What the host's window shows of the editor, against a full render of it.
    const auto editorShows = [&]
    {
        juce::String difference;

        dispatchUntil ([&]
        {
            hostWindow.getPeer()->performAnyPendingRepaintsNow();
            const auto shown = server.capture ((::Window) (juce::pointer_sized_uint) hostWindow.getPeer()->getNativeHandle(),
                                               hostWindow.getWidth(), hostWindow.getHeight());
            difference = shown.isValid() ? compareWithFullRender (shown.getClippedImage (editor->getBounds()), fullRender()).fault
                                         : juce::String ("the host's window is not shown");
            return difference.isEmpty();
        }, displayTimeoutMs);

        return difference;
    };

    editor->setSize (570, 360);
    tick();
    selector.grabKeyboardFocus();
    ASSERT_TRUE (selector.hasKeyboardFocus (true));
    ASSERT_EQ (editorShows(), "") << "with the selector focused";
    const auto selectorBefore = selector.getBounds();

    // The editor's timer has taken in the new size before the focus moves.
    editor->setSize (1100, 720);
    tick();
    ASSERT_NE (selector.getBounds(), selectorBefore) << "the layout must move the selector for this test";
    ASSERT_EQ (editorShows(), "") << "after the resize";
    const auto withRing = fullRender();

    window.clear();
    handle.grabKeyboardFocus();
    ASSERT_TRUE (handle.hasKeyboardFocus (false));
    const auto caughtUp = editorShows();
    const auto withoutRing = fullRender();

    // The ring's pixels: what changed outside the view whose handle took the focus.
    const auto curveView = child ("curveDisplay").getBounds();
    int ringPixels = 0;

    for (int y = 0; y < withRing.getHeight(); ++y)
    {
        for (int x = 0; x < withRing.getWidth(); ++x)
        {
            if (curveView.contains (x, y) || withRing.getPixelAt (x, y) == withoutRing.getPixelAt (x, y))
                continue;

            ++ringPixels;
            ASSERT_TRUE (window.covers ({ x, y, 1, 1 })) << "the old ring at (" << x << ", " << y << ") was never repainted; the selector is at "
                                                        << selector.getBounds().toString() << ", repainted: " << window.bounds().toString();
        }
    }

    EXPECT_GT (ringPixels, 0) << "no focus ring was drawn around the selector";
    EXPECT_EQ (caughtUp, "");
    hostWindow.removeChildComponent (editor.get());
}
} // namespace
