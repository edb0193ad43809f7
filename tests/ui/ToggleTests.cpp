#include "ButtonStyles.h"
#include "GuiTestSupport.h"
#include "Palette.h"
#include "editor/PluginEditor.h"
#include "typography.h"
#include "editor/DirectMidiControls.h"

#include <gtest/gtest.h>

namespace
{
bool isText (juce::Colour c)
{
    return c.getBrightness() > 0.4f && c.getSaturation() < 0.3f;
}

// The first column right of the switch (x 26 on) in which any label pixel shows.
juce::Rectangle<int> labelInk (const juce::Image& image)
{
    return GuiTestSupport::inkBounds (image, image.getBounds().withTrimmedLeft (26).reduced (0, 3), isText);
}

const auto violetKnob = Palette::black.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0xeb));
const auto track = Palette::panelInset.overlaidWith (Palette::black.withAlpha ((juce::uint8) 0xb8));
} // namespace

TEST (InvertToggle, KnobSitsRightWhenOnAndLeftWhenOff)
{
    TreadmoorAudioProcessorEditor::InvertToggle toggle ("Invert");
    toggle.setBounds (0, 0, 140, 28);

    // Track (5, 6, 20, 16), knob 16 across at x 9 (on) or 5 (off): (7, 14) is only under the off
    // knob, (23, 14) only under the on one.
    const auto off = GuiTestSupport::render (toggle, Palette::black);
    EXPECT_EQ (off.getPixelAt (13, 14), juce::Colour (0xff4b5058));
    EXPECT_EQ (off.getPixelAt (7, 14), juce::Colour (0xff4b5058));
    EXPECT_TRUE (GuiTestSupport::near (off.getPixelAt (23, 14), track, 6)) << off.getPixelAt (23, 14).toDisplayString (true);

    toggle.setToggleState (true, juce::dontSendNotification);
    const auto on = GuiTestSupport::render (toggle, Palette::black);
    EXPECT_TRUE (GuiTestSupport::near (on.getPixelAt (17, 14), violetKnob, 10)) << on.getPixelAt (17, 14).toDisplayString (true);
    EXPECT_TRUE (GuiTestSupport::near (on.getPixelAt (23, 14), violetKnob, 10)) << on.getPixelAt (23, 14).toDisplayString (true);
    EXPECT_FALSE (GuiTestSupport::near (on.getPixelAt (7, 14), violetKnob, 40)) << on.getPixelAt (7, 14).toDisplayString (true);

    // Nothing of the switch reaches past its track.
    for (auto y = 6; y < 22; ++y)
        EXPECT_LT (on.getPixelAt (27, y).getBrightness(), 0.45f) << y;
}

TEST (InvertToggle, LabelIsAlwaysReverseStartingAt33)
{
    TreadmoorAudioProcessorEditor::InvertToggle toggle ("Invert");
    toggle.setBounds (0, 0, 140, 28);
    const auto withOwnText = GuiTestSupport::render (toggle, Palette::black);

    toggle.setButtonText ("Something else entirely");
    EXPECT_TRUE (GuiTestSupport::samePixels (GuiTestSupport::render (toggle, Palette::black), withOwnText));

    const auto ink = labelInk (withOwnText);
    ASSERT_FALSE (ink.isEmpty());
    EXPECT_GE (ink.getX(), 33);
    EXPECT_LE (ink.getX(), 35);

    const auto width = juce::GlyphArrangement::getStringWidth (UiTypography::font (11.5f, UiTypography::Weight::medium), "Reverse");
    EXPECT_NEAR (ink.getWidth(), width, 2.0f);
}

TEST (DirectMidiToggle, NarrowWidthsUseSmallerTextFurtherLeft)
{
    const struct
    {
        int width;
        float fontSize;
        int textX;
    } cases[] = { { 132, 11.0f, 37 }, { 133, 12.0f, 41 }, { 188, 12.0f, 41 } };

    // Short enough to fit unsqueezed at either size.
    const juce::String text ("MIDI: CC 11");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        TreadmoorAudioProcessorEditor::DirectMidiToggle toggle (text);
        toggle.setBounds (0, 0, c.width, 24);

        const auto ink = labelInk (GuiTestSupport::render (toggle, Palette::black));
        ASSERT_FALSE (ink.isEmpty());
        EXPECT_GE (ink.getX(), c.textX);
        EXPECT_LE (ink.getX(), c.textX + 2);

        // Ink is the advance less the side bearings; a point of size more or less is 5 pixels off.
        const auto width = juce::GlyphArrangement::getStringWidth (UiTypography::font (c.fontSize, UiTypography::Weight::medium), text);
        EXPECT_NEAR (ink.getWidth(), width, 3.0f);
    }
}

TEST (DirectMidiToggle, KnobTravelsTheLongerTrack)
{
    TreadmoorAudioProcessorEditor::DirectMidiToggle toggle ("Direct MIDI: Unassigned");
    toggle.setBounds (0, 0, 188, 24);

    // Track (5, 6, 26, 12), knob 12 across at x 19 (on) or 5 (off).
    EXPECT_EQ (GuiTestSupport::render (toggle, Palette::black).getPixelAt (11, 12), juce::Colour (0xff4b5058));

    toggle.setToggleState (true, juce::dontSendNotification);
    const auto on = GuiTestSupport::render (toggle, Palette::black);
    EXPECT_TRUE (GuiTestSupport::near (on.getPixelAt (25, 12), violetKnob, 10)) << on.getPixelAt (25, 12).toDisplayString (true);
    EXPECT_FALSE (GuiTestSupport::near (on.getPixelAt (11, 12), violetKnob, 40));
}

TEST (Toggles, LabelIsBrightWhenOnAndMutedWhenOff)
{
    TreadmoorAudioProcessorEditor::InvertToggle toggle;
    toggle.setBounds (0, 0, 140, 28);

    const auto brightest = [&toggle]
    {
        const auto image = GuiTestSupport::render (toggle, Palette::black);
        auto result = 0.0f;
        const auto ink = labelInk (image);

        for (auto y = ink.getY(); y < ink.getBottom(); ++y)
            for (auto x = ink.getX(); x < ink.getRight(); ++x)
                result = juce::jmax (result, image.getPixelAt (x, y).getBrightness());

        return result;
    };

    const auto off = brightest();
    toggle.setToggleState (true, juce::dontSendNotification);
    const auto on = brightest();

    EXPECT_NEAR (on, Palette::black.overlaidWith (Palette::text.withAlpha ((juce::uint8) 0xf5)).getBrightness(), 0.03f);
    EXPECT_NEAR (off, Palette::black.overlaidWith (Palette::mutedText.withAlpha ((juce::uint8) 0xd1)).getBrightness(), 0.03f);
}

// Every status Direct MIDI can show, squeezed no further than the toggle's drawing allows (0.68), fits the
// toggle at the default window size (188 wide) without being cut. At its narrowest (130 wide in a 570 x 360
// window) the short ones fit too; the sweep prompt and a three-digit range lose their last few pixels there.
TEST (DirectMidiToggle, EveryStatusFitsWithoutBeingCut)
{
    TreadmoorAudioProcessor processor;
    std::vector<std::pair<juce::String, bool>> texts;  // and whether it fits the narrowest toggle
    const auto show = [&] (bool fitsNarrowest) { texts.emplace_back (DirectMidiControls::toggleText (processor.getDirectMidi().status()), fitsNarrowest); };

    show (true);   // unassigned
    processor.getDirectMidi().learn();
    show (true);   // listening
    processor.getDirectMidi().calibrate();
    show (false);  // sweeping
    processor.getDirectMidi().finishCalibration();
    show (true);   // the sweep too short

    const auto showAssigned = [&] (int controller, MidiPedalRange range, bool fitsNarrowest)
    {
        DirectMidi::Status status;
        status.controller = controller;
        status.range = range;
        texts.emplace_back (DirectMidiControls::toggleText (status), fitsNarrowest);
    };

    showAssigned (11, { 3, 124 }, true);     // a pedal's usual range
    showAssigned (127, { 100, 127 }, false); // the widest assignment with a range

    for (const auto& [width, fontSize, textX, margin] : { std::tuple { 130, 11.0f, 37, 5 }, std::tuple { 188, 12.0f, 41, 7 } })
    {
        const auto available = (float) (width - 2 + 1 - textX - margin);
        const auto font = UiTypography::font (fontSize, UiTypography::Weight::medium);

        for (const auto& [text, fitsNarrowest] : texts)
            if (width > 130 || fitsNarrowest)
                EXPECT_LE (juce::GlyphArrangement::getStringWidth (font, text) * 0.68f, available) << text << " at " << width;
    }
}
