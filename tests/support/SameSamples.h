#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ios>
#include <vector>

// Audio compared bit for bit, so that -0, NaN payloads and the last rounding all count; a failure names
// the first sample that differs.
inline testing::AssertionResult sameSamples (const std::vector<float>& actual, const std::vector<float>& expected)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " samples instead of " << expected.size();

    for (size_t i = 0; i < actual.size(); ++i)
        if (std::memcmp (&actual[i], &expected[i], sizeof (float)) != 0)
            return testing::AssertionFailure() << "sample " << i << " is " << std::hexfloat << actual[i]
                                               << " instead of " << expected[i];

    return testing::AssertionSuccess();
}
