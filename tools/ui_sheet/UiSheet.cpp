// Renders the editor's switches, buttons and tooltips side by side at twice their size into one PNG,
// for a person to look over after changing how any of them draws.
//
//     treadmoor-ui-sheet treadmoor-ui-sheet.png

#include "editor/ButtonStyles.h"
#include "common/ReviewSheet.h"
#include "editor/Toggles.h"

namespace
{
// The colours the editor gives every ordinary button.
void styleButton (juce::Button& button, juce::LookAndFeel& lookAndFeel, int width, int height)
{
    // The button keeps a pointer to this look-and-feel, and each caller sets it back to nullptr
    // before the button goes out of scope.
    button.setLookAndFeel (&lookAndFeel);
    button.setColour (juce::TextButton::buttonColourId, Palette::panelInset);
    // The on colour is the accent at reduced alpha. The two text colours are the same, so the
    // label keeps its colour when toggled.
    button.setColour (juce::TextButton::buttonOnColourId, Palette::accent.withAlpha ((juce::uint8) 0xad));
    button.setColour (juce::TextButton::textColourOffId, Palette::text);
    button.setColour (juce::TextButton::textColourOnId, Palette::text);
    button.setSize (width, height);
}

// A text button drawn by its look-and-feel in a given mouse state.
void drawButtonAs (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // Runs the two drawing steps a button makes when painting itself, passing highlighted and down
    // directly. This shows a mouse state that no real pointer is causing. The background goes
    // first so the text lands on top of it.
    auto& lookAndFeel = button.getLookAndFeel();
    lookAndFeel.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, down);
    lookAndFeel.drawButtonText (g, button, highlighted, down);
}

void addTooltip (ReviewSheet& sheet, const juce::String& tip, const juce::String& note)
{
    auto& lookAndFeel = warningTooltipLookAndFeel;
    // An empty position inside a 2000 x 2000 area gives the size the tip needs. Those bounds then
    // size both the cell and the drawing.
    const auto bounds = lookAndFeel.getTooltipBounds (tip, {}, { 0, 0, 2000, 2000 });

    sheet.add (bounds.getWidth(), bounds.getHeight(), note, [&] (juce::Graphics& g)
    {
        lookAndFeel.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
    });
}

juce::Image renderSheet()
{
    ReviewSheet sheet (8);

    sheet.row ("Reverse");
    for (auto on : { false, true })
    {
        InvertToggle toggle ("Invert");
        toggle.setSize (118, 24);
        // dontSendNotification sets the state without calling any listener.
        toggle.setToggleState (on, juce::dontSendNotification);
        sheet.add (toggle, on ? "on" : "off");
    }

    const auto addDirectMidi = [&sheet] (const char* text, bool on, int width)
    {
        DirectMidiToggle toggle (text);
        toggle.setSize (width, 24);
        toggle.setToggleState (on, juce::dontSendNotification);
        // Labels read, for example, "on, 188 wide".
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
        // No mouse is there to trigger hover, so this cell is drawn by hand through drawButtonAs.
        sheet.add (68, 24, "hover", [&] (juce::Graphics& g) { drawButtonAs (g, learn, true, false); });
        // The state is set only after the off and hover cells are added, so those two show the
        // button off.
        learn.setToggleState (true, juce::dontSendNotification);
        sheet.add (learn, "on");

        juce::TextButton support ("Support");
        styleButton (support, getUnifiedButtonLookAndFeel(), 76, 22);
        support.setEnabled (false);
        sheet.add (support, "disabled");

        // Both buttons are detached from the shared look-and-feel before they are destroyed at the
        // end of the block.
        learn.setLookAndFeel (nullptr);
        support.setLookAndFeel (nullptr);
    }

    sheet.row ("Help button");
    // Four candidate labels, each in its own 30 x 30 button styled with the help button's
    // look-and-feel.
    for (const auto& text : { juce::String ("i"), juce::String::charToString ((juce::juce_wchar) 0x00d7), juce::String ("x"), juce::String ("?") })
    {
        juce::TextButton info (text);
        styleButton (info, helpButtonLookAndFeel, 30, 30);
        sheet.add (info, "\"" + text + "\"");
        // Each loop's button is detached before it is destroyed at the end of the iteration.
        info.setLookAndFeel (nullptr);
    }

    sheet.row ("Tooltip");
    // addTooltip draws every tip with the warning tooltip look-and-feel, so this cell and the next
    // differ only in their text.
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
    // Hands the arguments, the tool's name and the renderer to the shared runner, whose result
    // becomes the exit code.
    return runReviewSheetTool (argc, argv, "treadmoor-ui-sheet", renderSheet);
}
