/*
 * Checks how parameters turn into text and back, as a host uses them. ValueToText turns a plain
 * value into a normalised one and asks getText for its string. TextToValue parses typed text with
 * getValueForText and turns the normalised result back into a plain value. The cases cover
 * rounding, unit suffixes, out-of-range and unparseable text, and the taper's "x% @ 50%" form,
 * which is printed in the opposite direction to its value.
 */
#include "ProcessorTest.h"
#include "ParameterIDs.h"

namespace
{
// For text to value, the value is what the parameter ends up holding.
struct TextCase
{
    // Looked up through the fixture's parameter().
    const char* id;
    // Plain, unnormalised value. For TextToValue it is what the parameter holds after parsing,
    // clamping and snapping.
    float value;
    const char* text;
};

// Lets gtest print a failing case as its ID, value and quoted text instead of raw bytes.
void PrintTo (const TextCase& c, std::ostream* stream) { *stream << c.id << " " << c.value << " \"" << c.text << "\""; }

using ValueToText = ProcessorTestWith<TextCase>;
using TextToValue = ProcessorTestWith<TextCase>;

TEST_P (ValueToText, PrintsAsTheHostShowsIt)
{
    const auto& c = GetParam();
    auto& p = parameter (c.id);
    // getText takes the normalised value, so the plain value is converted first. 1024 is the
    // length limit, so no expected string is cut short.
    EXPECT_EQ (p.getText (p.convertTo0to1 (c.value), 1024), c.text);
}

// The taper prints falling as its value rises: 1 prints "10% @ 50%", 0 prints "50% @ 50%" and -1
// prints "90% @ 50%". Focus -1 to 1 prints 0 to 100 %.
INSTANTIATE_TEST_SUITE_P (Processor, ValueToText, testing::Values (
    TextCase { ParameterIDs::pedal, 1.0f, "100 %" },
    TextCase { ParameterIDs::pedal, 0.0f, "0 %" },
    TextCase { ParameterIDs::pedal, 0.5f, "50 %" },
    TextCase { ParameterIDs::pedal, 0.3749f, "37 %" },
    TextCase { ParameterIDs::curveTaper, 0.0f, "50% @ 50%" },
    TextCase { ParameterIDs::curveTaper, 1.0f, "10% @ 50%" },
    TextCase { ParameterIDs::curveTaper, -1.0f, "90% @ 50%" },
    TextCase { ParameterIDs::curveTaper, -0.34f, "71% @ 50%" },
    TextCase { ParameterIDs::curveTaper, 0.431f, "25% @ 50%" },
    TextCase { ParameterIDs::curveFocus, -1.0f, "0 %" },
    TextCase { ParameterIDs::curveFocus, 0.0f, "50 %" },
    TextCase { ParameterIDs::curveFocus, 1.0f, "100 %" },
    TextCase { ParameterIDs::curveFocus, 0.34f, "67 %" },
    TextCase { ParameterIDs::heelDb, -96.0f, "-96.0" },
    TextCase { ParameterIDs::heelDb, -6.5f, "-6.5" },
    TextCase { ParameterIDs::toeDb, 12.0f, "12.0" },
    TextCase { ParameterIDs::toeDb, 0.0f, "0.0" },
    TextCase { ParameterIDs::invert, 1.0f, "On" },
    TextCase { ParameterIDs::invert, 0.0f, "Off" },
    TextCase { ParameterIDs::directMidiEnable, 1.0f, "On" }));

// What the host stores is the normalised value, snapped to the parameter's step and clamped to its range.
TEST_P (TextToValue, ParsesWhatAUserTypes)
{
    const auto& c = GetParam();
    auto& p = parameter (c.id);
    // The value is normalised and then converted back, so the comparison allows 1e-5 for float
    // round-off rather than testing equality.
    EXPECT_NEAR (p.convertFrom0to1 (p.getValueForText (c.text)), c.value, 1.0e-5f);
}

// Out-of-range text clamps: "150" and "1e300" give the pedal 1, "-20" gives 0, and heel "-200"
// gives -96. Unparseable text gives the pedal 0 but the taper 1. A taper of "95", past the printed
// 90, clamps to -1. Focus "75" maps to 0.5. Toe "6.04" snaps onto the step at 6.0.
INSTANTIATE_TEST_SUITE_P (Processor, TextToValue, testing::Values (
    TextCase { ParameterIDs::pedal, 0.37f, "37" },
    TextCase { ParameterIDs::pedal, 0.37f, "37 %" },
    TextCase { ParameterIDs::pedal, 1.0f, "100 %" },
    TextCase { ParameterIDs::pedal, 1.0f, "150" },
    TextCase { ParameterIDs::pedal, 0.0f, "-20" },
    TextCase { ParameterIDs::pedal, 0.0f, "loud" },
    TextCase { ParameterIDs::curveTaper, 0.0f, "50% @ 50%" },
    TextCase { ParameterIDs::curveTaper, 0.431f, "25" },
    TextCase { ParameterIDs::curveTaper, -0.431f, "75" },
    TextCase { ParameterIDs::curveTaper, 1.0f, "10" },
    TextCase { ParameterIDs::curveTaper, -1.0f, "95" },
    TextCase { ParameterIDs::curveTaper, 1.0f, "no number" },
    TextCase { ParameterIDs::curveTaper, 1.0f, "1e300" },
    TextCase { ParameterIDs::curveFocus, 1.0f, "1e300" },
    TextCase { ParameterIDs::pedal, 1.0f, "1e300" },
    TextCase { ParameterIDs::curveFocus, 0.5f, "75" },
    TextCase { ParameterIDs::curveFocus, -1.0f, "0 %" },
    TextCase { ParameterIDs::curveFocus, 1.0f, "100 %" },
    TextCase { ParameterIDs::curveFocus, 1.0f, "250" },
    TextCase { ParameterIDs::heelDb, -6.5f, "-6.5" },
    TextCase { ParameterIDs::heelDb, -12.0f, "-12 dB" },
    TextCase { ParameterIDs::heelDb, -96.0f, "-200" },
    TextCase { ParameterIDs::toeDb, 6.0f, "6.04" },
    TextCase { ParameterIDs::invert, 1.0f, "On" },
    TextCase { ParameterIDs::invert, 0.0f, "Off" },
    TextCase { ParameterIDs::directMidiEnable, 1.0f, "On" }));

// The taper's own functions are exact inverses; through the parameter only its 0.001 step is lost.
TEST_F (ProcessorTest, TaperTextRoundTripsEveryPrintedPercentage)
{
    // getValueForText returns a normalised value, and getText takes it without conversion.
    auto& taper = parameter (ParameterIDs::curveTaper);

    // 10 to 90 is the whole range the taper prints, from value 1 down to value -1.
    for (int percent = 10; percent <= 90; ++percent)
    {
        const auto value = taper.getValueForText (juce::String (percent));
        EXPECT_EQ (taper.getText (value, 1024), juce::String (percent) + "% @ 50%") << percent;
    }
}
}
