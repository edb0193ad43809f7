// Renders the editor's switches, buttons and tooltips side by side at twice their size into one PNG,
// for a person to look over after changing how any of them draws.
//
//     treadmoor-ui-sheet treadmoor-ui-sheet.png

#include "ButtonStyles.h"
#include "Palette.h"
#include "common/PngFile.h"
#include "editor/PluginEditor.h"
#include "typography.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
constexpr int sheetWidth = 560;
constexpr int rowHeight = 56;
constexpr int captionWidth = 120;
constexpr float scale = 2.0f;

class Sheet
{
public:
    // rows counts in single rows; a tall row takes several.
    explicit Sheet (int rows)
        : image (juce::Image::ARGB, juce::roundToInt (sheetWidth * scale), juce::roundToInt ((float) (rows * rowHeight + 16) * scale), true),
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

// The colours the editor gives every ordinary button.
void styleButton (juce::Button& button, juce::LookAndFeel& lookAndFeel, int width, int height)
{
    button.setLookAndFeel (&lookAndFeel);
    button.setColour (juce::TextButton::buttonColourId, Palette::panelInset);
    button.setColour (juce::TextButton::buttonOnColourId, Palette::accent.withAlpha ((juce::uint8) 0xad));
    button.setColour (juce::TextButton::textColourOffId, Palette::text);
    button.setColour (juce::TextButton::textColourOnId, Palette::text);
    button.setSize (width, height);
}

// A text button drawn by its look-and-feel in a given mouse state.
void drawButtonAs (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    auto& lookAndFeel = button.getLookAndFeel();
    lookAndFeel.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, down);
    lookAndFeel.drawButtonText (g, button, highlighted, down);
}

void addTooltip (Sheet& sheet, const juce::String& tip, const juce::String& note)
{
    auto& lookAndFeel = warningTooltipLookAndFeel;
    const auto bounds = lookAndFeel.getTooltipBounds (tip, {}, { 0, 0, 2000, 2000 });

    sheet.add (bounds.getWidth(), bounds.getHeight(), note, [&] (juce::Graphics& g)
    {
        lookAndFeel.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
    });
}

juce::Image renderSheet()
{
    Sheet sheet (8);

    sheet.row ("Reverse");
    for (auto on : { false, true })
    {
        TreadmoorAudioProcessorEditor::InvertToggle toggle ("Invert");
        toggle.setSize (118, 24);
        toggle.setToggleState (on, juce::dontSendNotification);
        sheet.add (toggle, on ? "on" : "off");
    }

    const auto addDirectMidi = [&sheet] (const char* text, bool on, int width)
    {
        TreadmoorAudioProcessorEditor::DirectMidiToggle toggle (text);
        toggle.setSize (width, 24);
        toggle.setToggleState (on, juce::dontSendNotification);
        sheet.add (toggle, juce::String (on ? "on" : "off") + ", " + juce::String (width) + " wide");
    };

    sheet.row ("Direct MIDI");
    addDirectMidi ("Direct MIDI: Unassigned", false, 188);
    addDirectMidi ("Direct MIDI: CC 11", true, 188);

    // Either side of the width where the text gets smaller.
    sheet.row ("Direct MIDI, narrow");
    addDirectMidi ("Direct MIDI: Listening...", false, 132);
    addDirectMidi ("Direct MIDI: Listening...", false, 133);

    sheet.row ("Buttons");
    {
        juce::TextButton learn ("Learn");
        styleButton (learn, getUnifiedButtonLookAndFeel(), 68, 24);
        sheet.add (learn, "off");
        sheet.add (68, 24, "hover", [&] (juce::Graphics& g) { drawButtonAs (g, learn, true, false); });
        learn.setToggleState (true, juce::dontSendNotification);
        sheet.add (learn, "on");

        juce::TextButton support ("Support");
        styleButton (support, getUnifiedButtonLookAndFeel(), 76, 22);
        support.setEnabled (false);
        sheet.add (support, "disabled");

        learn.setLookAndFeel (nullptr);
        support.setLookAndFeel (nullptr);
    }

    sheet.row ("Info button");
    for (const auto& text : { juce::String ("i"), juce::String::charToString ((juce::juce_wchar) 0x00d7), juce::String ("x"), juce::String ("?") })
    {
        juce::TextButton info (text);
        styleButton (info, infoButtonLookAndFeel, 30, 30);
        sheet.add (info, "\"" + text + "\"");
        info.setLookAndFeel (nullptr);
    }

    sheet.row ("Tooltip");
    addTooltip (sheet, "Show Treadmoor help", "ordinary");

    sheet.row ("Warning tooltip", 2);
    addTooltip (sheet, "[warning] Direct MIDI maps a learned CC to Position. Mapping the same CC to Position in your "
                       "host creates a second control path and may cause conflicting movement.",
                "marked \"[warning]\"");

    return sheet.result();
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: treadmoor-ui-sheet <output.png>\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto image = renderSheet();

    if (! writePngFile (image, argv[1], "treadmoor-ui-sheet"))
        return 1;

    std::cout << "wrote " << argv[1] << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
