/*
 * Checks the host's pedal automation envelopes, written as comma-separated time:value pairs.
 * Parsed envelopes are sampled with valueAt, and malformed text must be refused with an error
 * naming the reason.
 */
#include "host/Automation.h"

#include <gtest/gtest.h>

namespace
{
using TreadmoorHost::Automation;

// Turns a rejection into a thrown error carrying the parser's message, so a bad case fails loudly
// instead of dereferencing an empty result.
Automation parse (const char* text)
{
    juce::String error;
    auto automation = Automation::parse (text, error);

    if (! automation)
        throw std::runtime_error (("rejected: " + error).toStdString());

    return *automation;
}

struct Sample
{
    double seconds;
    float value;
};

struct EnvelopeCase
{
    const char* text;
    std::vector<Sample> samples;
};

// In "0:0,2:1,4:0", 0.5 s is a quarter of the way from 0 to 2 s, giving 0.25. Past the last
// breakpoint, at 9 s, the final 0 holds. A repeated time of 1 s gives the later value from 1 s on.
const EnvelopeCase envelopeCases[] {
    { "0:0,2:1,4:0",     { { 0.0, 0.0f }, { 0.5, 0.25f }, { 2.0, 1.0f }, { 3.0, 0.5f }, { 4.0, 0.0f }, { 9.0, 0.0f } } },
    { "1:0.25, 3:0.75",  { { 0.0, 0.25f }, { 1.0, 0.25f }, { 2.0, 0.5f }, { 3.5, 0.75f } } },
    { "0.5:1",           { { 0.0, 1.0f }, { 100.0, 1.0f } } },
    { "0:0,1:0,1:1,2:1", { { 0.999, 0.0f }, { 1.0, 1.0f }, { 1.5, 1.0f } } },  // a step at 1 s
};

TEST (PedalAutomation, InterpolatesBetweenBreakpointsAndHoldsOutside)
{
    for (const auto& envelopeCase : envelopeCases)
    {
        const auto automation = parse (envelopeCase.text);

        for (const auto& sample : envelopeCase.samples)
            EXPECT_NEAR (automation.valueAt (sample.seconds), sample.value, 1.0e-6)
                << envelopeCase.text << " at " << sample.seconds << " s";
    }
}

struct RejectedCase
{
    const char* text;
    const char* reason;
};

// Each reason only has to appear somewhere in the error text. Equal times are accepted, as in the
// step case above, but decreasing ones are not.
const RejectedCase rejectedCases[] {
    { "",            "no time:value pairs" },
    { "0:0,",        "is not a time:value pair" },
    { "0:0,,1:1",    "is not a time:value pair" },
    { "0-1",         "is not a time:value pair" },
    { "0:abc",       "is not a time:value pair" },
    { "0:0.5x",      "is not a time:value pair" },
    { "0:nan",       "is not a time:value pair" },
    { "0:1.5",       "outside 0 to 1" },
    { "0:-0.1",      "outside 0 to 1" },
    { "-1:0",        "negative" },
    { "2:0,1:1",     "must not go backwards" },
};

TEST (PedalAutomation, RejectsMalformedEnvelopesWithAReason)
{
    for (const auto& rejected : rejectedCases)
    {
        juce::String error;
        EXPECT_FALSE (Automation::parse (rejected.text, error).has_value()) << rejected.text;
        EXPECT_TRUE (error.contains (rejected.reason)) << rejected.text << ": " << error;
    }
}
}
