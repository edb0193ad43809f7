#include "editor/ButtonStyles.h"
#include "GuiTestSupport.h"
#include "Palette.h"
#include "PluginProcessor.h"
#include "editor/Toggles.h"
#include "editor/typography.h"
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
    InvertToggle toggle ("Invert");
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
    InvertToggle toggle ("Invert");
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
        DirectMidiToggle toggle (text);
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
    DirectMidiToggle toggle ("Direct MIDI: Unassigned");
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
    InvertToggle toggle;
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

// Whether the toggle cuts a text: a cut text loses its last character, so the toggle draws the same
// whatever that character is; a text that fits, squeezed or not, shows it.
bool cutsText (juce::Button& toggle, const juce::String& text)
{
    const auto drawn = [&toggle] (const juce::String& shown)
    {
        toggle.setButtonText (shown);
        return GuiTestSupport::render (toggle, Palette::black);
    };

    const auto otherEnd = text.dropLastCharacters (1) + (text.endsWithChar ('W') ? "M" : "W");
    return GuiTestSupport::firstDifference (drawn (text), drawn (otherEnd)).isEmpty();
}

class DirectMidiToggleInTheWindow : public testing::Test
{
protected:
    juce::Button& toggle() const { return dynamic_cast<juce::Button&> (*editor->findChildWithID ("directMidiToggle")); }

    TreadmoorAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
};

// Every status Direct MIDI can show, on the window's own toggle at the default size and at the narrowest
// (570 x 360): each fits, or is cut where this table says.
TEST_F (DirectMidiToggleInTheWindow, EveryStatusFitsOrIsCutAsExpected)
{
    struct Status
    {
        const char* what;
        std::function<void()> reach;
        bool cutAtNarrowest;
    };

    auto& directMidi = processor.getDirectMidi();
    // A calibration begun and abandoned ends the "too short" notice at once.
    const auto endSweepNotice = [&] { directMidi.calibrate(); directMidi.abandon(); };

    const std::vector<Status> statuses {
        { "unassigned", [] {}, false },
        { "listening", [&] { processor.getDirectMidi().learn(); }, false },
        { "sweeping", [&] { processor.getDirectMidi().calibrate(); }, true },
        { "the sweep too short", [&] { processor.getDirectMidi().finishCalibration(); }, false },
        { "a pedal's usual range", [&] { endSweepNotice(); directMidi.assign (11, 0, { 3, 124 }); }, false },
        { "the highest controller, full range", [&] { directMidi.assign (127, 0); }, false },
        { "the widest text with a range", [&] { directMidi.assign (127, 0, { 95, 127 }); }, true },
    };

    for (const auto& [width, height, isNarrowest] : { std::tuple { 760, 480, false }, std::tuple { 570, 360, true } })
    {
        editor->setSize (width, height);

        for (const auto& status : statuses)
        {
            status.reach();
            const auto text = DirectMidiControls::toggleText (processor.getDirectMidi().status());
            EXPECT_EQ (cutsText (toggle(), text), isNarrowest && status.cutAtNarrowest)
                << status.what << ": \"" << text << "\" on a toggle " << toggle().getWidth() << " wide";
        }

        processor.getDirectMidi().assign (-1, 0);
        processor.getDirectMidi().cancelCalibration();
        processor.getDirectMidi().cancelLearn();
    }
}

// At the narrowest size every range a pedal can be calibrated to, with one-, two- and three-digit
// controllers: the text fits, except where a three-digit controller has a two-digit heel and a
// three-digit toe value ("CC 127 (10-100)"), which loses its end there as the widest text above does.
TEST_F (DirectMidiToggleInTheWindow, EveryRangeTextAtTheNarrowestSizeFitsOrIsCutOnlyWhereExpected)
{
    editor->setSize (570, 360);
    juce::StringArray unexpected;

    for (const auto cc : { 1, 64, 127 })
    {
        for (int low = 0; low <= 127 - TreadmoorAudioProcessor::MidiPedalRange::minimumSpan; ++low)
        {
            for (int high = low + TreadmoorAudioProcessor::MidiPedalRange::minimumSpan; high <= 127; ++high)
            {
                processor.getDirectMidi().assign (cc, 0, { low, high });
                const auto text = DirectMidiControls::toggleText (processor.getDirectMidi().status());
                const auto widest = cc >= 100 && low >= 10 && high >= 100;

                if (cutsText (toggle(), text) != widest)
                    unexpected.add (text + (widest ? " fits" : " is cut"));
            }
        }
    }

    EXPECT_TRUE (unexpected.isEmpty()) << unexpected.size() << " unexpected, e.g. " << unexpected.joinIntoString ("; ", 0, 5);
}
