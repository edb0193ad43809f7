#pragma once

#include "Palette.h"
#include "common/PngFile.h"
#include "editor/typography.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>

// The plug-in builds without modal loops, so MessageManager::runDispatchLoopUntil does not exist; this is
// the framework's own one-message step that it would have used.
namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// A review sheet: rows of captioned items drawn at twice their size into one PNG, for a person to
// look over after changing how any of them draws.
class ReviewSheet
{
public:
    static constexpr int rowHeight = 56;
    static constexpr int captionWidth = 120;
    static constexpr float scale = 2.0f;

    // rows counts in single rows; a tall row takes several. width is the sheet's unscaled width.
    ReviewSheet (int rows, int width = 560)
        : image (juce::Image::ARGB, juce::roundToInt ((float) width * scale), juce::roundToInt ((float) (rows * rowHeight + 16) * scale), true),
          g (image)
    {
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (Palette::surface);
    }

    // Starts a row, rows high, with its caption; the row's items then go left to right.
    void row (const juce::String& caption, int rows = 1)
    {
        y = nextY;
        nextY += rows * rowHeight;
        x = captionWidth;
        g.setColour (Palette::mutedText);
        g.setFont (UiTypography::font (12.0f, UiTypography::Weight::medium));
        g.drawText (caption, 16, y, captionWidth - 24, 30, juce::Justification::centredLeft);
    }

    void add (juce::Component& component, const juce::String& note)
    {
        add (component.getWidth(), component.getHeight(), note, [&component] (juce::Graphics& gc)
        {
            component.paintEntireComponent (gc, true);
        });
    }

    // An item of the given size that draw() paints from its own top-left corner.
    void add (int width, int height, const juce::String& note, const std::function<void (juce::Graphics&)>& draw)
    {
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, y + juce::jmax (0, 30 - height) / 2);
            draw (g);
        }

        g.setColour (Palette::mutedText.withAlpha ((juce::uint8) 0xb0));
        g.setFont (UiTypography::font (10.0f, UiTypography::Weight::regular));
        g.drawText (note, x, y + juce::jmax (30, height) + 4, juce::jmax (width, 60), 14, juce::Justification::centredLeft);
        x += juce::jmax (width, 60) + 16;
    }

    const juce::Image& result() const { return image; }

private:
    juce::Image image;
    juce::Graphics g;
    int nextY = 16;
    int x = 0;
    int y = 0;
};

// Puts a view in a window of its own on the display and gives one of its parts keyboard focus, as a
// user's Tab or click would, for as long as the object lives. Without a display, or when the window
// never gets the keyboard (waited for generously), hasFocus() is false and the sheet says so.
class ScopedKeyboardFocus
{
public:
    ScopedKeyboardFocus (juce::Component& view, juce::Component& part) : window (view)
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            return;

        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (true);
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;

        while (! part.hasKeyboardFocus (false) && juce::Time::getMillisecondCounter() < deadline)
        {
            part.grabKeyboardFocus();

            if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (5);
        }

        focused = part.hasKeyboardFocus (false);
    }

    ~ScopedKeyboardFocus()
    {
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    bool hasFocus() const noexcept { return focused; }
    juce::String note (const juce::String& text) const { return focused ? text : text + " (no display: unfocused)"; }

private:
    juce::Component& window;
    bool focused = false;
};

// The whole of a sheet tool: "<tool> <output.png>" writes what render() draws and says where.
inline int runReviewSheetTool (int argc, char* argv[], const char* toolName, const std::function<juce::Image()>& render)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << toolName << " <output.png>\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto image = render();

    if (! writePngFile (image, argv[1], toolName))
        return 1;

    std::cout << "wrote " << argv[1] << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
