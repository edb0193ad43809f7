// The parameter layout: IDs, ranges, defaults, and the texts hosts show and parse.
#include "PluginProcessor.h"

#include "ProcessorInternals.h"
#include "ParameterIDs.h"

#include <algorithm>
#include <cmath>

namespace
{
using ProcessorInternals::clampUnitOr;

// The natural log of 0.2, the base of the taper text's exponential, so that dividing a log by it
// undoes std::pow (0.2f, v) in taperFromText.
constexpr float lnOneFifth = -1.609438f;

// The number a host or user typed: the leading decimal number of the text, 0 when there is none.
float leadingNumber (const juce::String& text)
{
    // Text after the number, such as " %" or "% @ 50%", is ignored, so each text the ...ToText
    // functions make reads back through the matching ...FromText.
    return (float) text.getDoubleValue();
}

// Whole percent of travel, the length argument unused: 0.4567 shows as "46 %".
juce::String pedalToText (float value, int)
{
    return juce::String (juce::roundToInt (value * 100.0f)) + " %";
}

// "46 %" reads back as 0.46; no clamp is applied here.
float pedalFromText (const juce::String& text)
{
    return leadingNumber (text) / 100.0f;
}

// The taper text shows where an exponential taper would put half travel, which is what users of
// expression pedals are used to reading; it is deliberately not derived from the curve itself.
juce::String taperToText (float value, int)
{
    // A non-finite value shows as the taper at -1. Worked: v = 0.5 gives a = 0.5 * 0.2^0.5 =
    // 0.224, "22% @ 50%"; v = -0.5 mirrors it to 1 - 0.224, "78% @ 50%"; the ends 1 and -1 give
    // 10% and 90%.
    const auto v = clampUnitOr (value, -1.0f);
    float a = 0.5f;

    // Values this close to zero show exactly 50% instead of going through pow.
    if (std::abs (v) >= 0.000001f)
        a = v > 0.0f ? 0.5f * std::pow (0.2f, v) : 1.0f - 0.5f * std::pow (0.2f, -v);

    return juce::String (juce::roundToInt (a * 100.0f)) + "% @ 50%";
}

// The inverse of taperToText. The clamp to [0.1, 0.9] is the span the text covers over the range
// [-1, 1]. Worked: "22" gives b = 0.22, log (0.44) / lnOneFifth = 0.51; "78" mirrors through 1 - b
// to -0.51. A non-finite number reads as 1.
float taperFromText (const juce::String& text)
{
    const auto a = leadingNumber (text) / 100.0f;

    if (! std::isfinite (a))
        return 1.0f;

    const auto b = std::clamp (a, 0.1f, 0.9f);

    if (std::abs (b - 0.5f) < 0.000001f)
        return 0.0f;

    if (b < 0.5f)
        return std::clamp (std::log (2.0f * b) / lnOneFifth, -1.0f, 1.0f);

    return -std::clamp (std::log (2.0f * (1.0f - b)) / lnOneFifth, -1.0f, 1.0f);
}

// Maps [-1, 1] onto 0..100: 0.34 gives (1.34) * 50 = 67, "67 %"; a non-finite value shows "0 %".
juce::String focusToText (float value, int)
{
    const auto n = std::isfinite (value) ? juce::roundToInt ((std::clamp (value, -1.0f, 1.0f) + 1.0f) * 100.0f * 0.5f) : 0;
    return juce::String (n) + " %";
}

// The inverse: "67" gives 1.34 - 1 = 0.34.
float focusFromText (const juce::String& text)
{
    return leadingNumber (text) * 2.0f / 100.0f - 1.0f;
}
}

juce::AudioProcessorValueTreeState::ParameterLayout TreadmoorAudioProcessor::createParameterLayout()
{
    using Attributes = juce::AudioParameterFloatAttributes;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The second number of each ParameterID is its version hint. The pedal starts at 1.0, the toe
    // end, with linear (skew 1) ranges throughout.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIDs::pedal, 1 }, "Position",
                                                             juce::NormalisableRange<float> (0.0f, 1.0f, 0.0001f, 1.0f), 1.0f,
                                                             Attributes().withStringFromValueFunction (pedalToText)
                                                                         .withValueFromStringFunction (pedalFromText)));
    // The heel's floor equals minimumLevelDb, and the toe's ceiling below equals maximumLevelDb.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIDs::heelDb, 3 }, "Min",
                                                             juce::NormalisableRange<float> (-96.0f, 0.0f, 0.1f, 1.0f), -96.0f,
                                                             Attributes().withLabel ("dB")));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIDs::toeDb, 4 }, "Max",
                                                             juce::NormalisableRange<float> (-24.0f, 12.0f, 0.1f, 1.0f), 0.0f,
                                                             Attributes().withLabel ("dB")));
    // Default -0.34 shows as 1 - 0.5 * 0.2^0.34 = 0.71, "71% @ 50%"; focus's default 0.34 shows as
    // "67 %".
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIDs::curveTaper, 8 }, "Taper",
                                                             juce::NormalisableRange<float> (-1.0f, 1.0f, 0.001f, 1.0f), -0.34f,
                                                             Attributes().withStringFromValueFunction (taperToText)
                                                                         .withValueFromStringFunction (taperFromText)));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIDs::curveFocus, 9 }, "Focus",
                                                             juce::NormalisableRange<float> (-1.0f, 1.0f, 0.001f, 1.0f), 0.34f,
                                                             Attributes().withStringFromValueFunction (focusToText)
                                                                         .withValueFromStringFunction (focusFromText)));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ParameterIDs::invert, 6 }, "Reverse", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ParameterIDs::directMidiEnable, 7 }, "Direct MIDI", false));

    return layout;
}
