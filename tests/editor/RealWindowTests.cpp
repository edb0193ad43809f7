// The editor in a real window on a virtual display (tests/host/window/with-display.sh gives it one):
// whatever changes, once the window has caught up, the X server's pixels of it equal a full render of
// the same state drawn into an image.
#include "EditorChanges.h"
#include "EditorFixture.h"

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
// and gradients come out a few levels apart from a render of the whole; a stale pixel is off by far more,
// or over a whole shape. So a pixel counts as wrong when a channel is off by more than a small margin,
// and faint differences are allowed over no more than about 2 % of the smallest window. (The window kept
// exactly to the areas it was asked to repaint is checked without any margin in EditorRepaintTests.)
constexpr int edgeMargin = 32;
constexpr int mostFaintPixels = 4000;

juce::String differenceBeyondRenderingNoise (const juce::Image& shown, const juce::Image& expected)
{
    auto faint = 0;

    for (int y = 0; y < shown.getHeight(); ++y)
    {
        for (int x = 0; x < shown.getWidth(); ++x)
        {
            const auto a = shown.getPixelAt (x, y);
            const auto b = expected.getPixelAt (x, y);
            const auto off = juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                                         std::abs ((int) a.getGreen() - (int) b.getGreen()),
                                         std::abs ((int) a.getBlue() - (int) b.getBlue()),
                                         std::abs ((int) a.getAlpha() - (int) b.getAlpha()));

            if (off > edgeMargin)
                return "pixel (" + juce::String (x) + ", " + juce::String (y) + ") shows " + a.toDisplayString (false)
                       + " where a full render has " + b.toDisplayString (false);

            faint += off > 0 ? 1 : 0;
        }
    }

    if (faint > mostFaintPixels)
        return juce::String (faint) + " pixels are a little off a full render";

    return {};
}

class RealWindow : public EditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isOpen()) << "no X display; run under tests/host/window/with-display.sh";
        server.parkPointer();

        editor->setTopLeftPosition (24, 24);
        editor->addToDesktop (0);
        ASSERT_NE (editor->getPeer(), nullptr);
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

            difference = shown.isValid() ? differenceBeyondRenderingNoise (shown, expected)
                                         : "the window is not shown at " + expected.getBounds().toString();
            return difference.isEmpty();
        }, 10000);

        return difference;
    }

    // The whole window drawn afresh into an image in the format the window renders in: ARGB where the
    // server lets JUCE share images with it, RGB otherwise, and the two differ in anti-aliased pixels.
    juce::Image fullRender() const
    {
        juce::Image image (windowFormat, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
        return image;
    }

    // The first whole paint of the window shows which format it renders in.
    bool findWindowFormat()
    {
        for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
        {
            windowFormat = format;

            if (waitUntilCaughtUp().isEmpty())
                return true;
        }

        return false;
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

    ServerPixels server;
    juce::Image::PixelFormat windowFormat = juce::Image::ARGB;
};

TEST_F (RealWindow, ShowsAFullRenderOfTheStateAfterEveryChange)
{
    ASSERT_TRUE (findWindowFormat()) << "when first opened: " << waitUntilCaughtUp();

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
} // namespace
