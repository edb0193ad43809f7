/*
 * Checks TreadmoorCurve::evaluate, which maps a position x and two shape values, taper and focus,
 * to a curve height. One parameterised test compares fixed points with closed-form values, one
 * sweeps the default shape against y = x, and one feeds extreme and non-finite shapes and requires
 * every result to lie in [0, 1].
 */
#include "curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct CurveCase
{
    float x, taper, focus, expected;
};

class CurveAtKnownPoints : public testing::TestWithParam<CurveCase> {};

TEST_P (CurveAtKnownPoints, MatchesClosedForm)
{
    const auto c = GetParam();
    // Compared within 1e-6 rather than exactly. The NaN-taper case expects 0.375 × 0.67 + 0.125 =
    // 0.37625, and x outside [0, 1] or NaN gives an end value.
    EXPECT_NEAR (TreadmoorCurve::evaluate (c.x, c.taper, c.focus), c.expected, 1.0e-6f);
}

// At x = 0.5 the bisection lands on t = 0.5, so y = 0.375 (c1 + c2) + 0.125.
INSTANTIATE_TEST_SUITE_P (Curve, CurveAtKnownPoints, testing::Values (
    CurveCase { 0.5f, 0.0f, 0.0f, 0.5f },
    CurveCase { 0.5f, 1.0f, 1.0f, 0.875f },
    CurveCase { 0.5f, -1.0f, -1.0f, 0.125f },
    CurveCase { 0.5f, 1.0f, -1.0f, 0.5f },
    CurveCase { 0.5f, -1.0f, 0.0f, 0.3125f },
    CurveCase { 0.25f, 0.0f, 0.0f, 0.297752f },
    CurveCase { 0.75f, 0.0f, 0.0f, 0.702248f },
    CurveCase { 0.5f, std::numeric_limits<float>::quiet_NaN(), 0.34f, 0.37625f },
    CurveCase { std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f },
    CurveCase { 1.5f, 0.0f, 0.0f, 1.0f },
    CurveCase { -0.2f, 0.0f, 0.0f, 0.0f }));
}

namespace
{
// The default taper and focus put both control points on the diagonal: the curve is y = x.
TEST (Curve, IsTheStraightLineForTheDefaultTaperAndFocus)
{
    // 200001 evenly spaced x values from 0 to 1 inclusive; the largest deviation and its x are
    // reported.
    constexpr int steps = 200000;
    float worstError = 0.0f, worstX = 0.0f;

    for (int i = 0; i <= steps; ++i)
    {
        const auto x = (float) i / (float) steps;
        // -0.34 and 0.34 are the default taper and focus.
        const auto error = std::abs (TreadmoorCurve::evaluate (x, -0.34f, 0.34f) - x);

        if (error > worstError)
        {
            worstError = error;
            worstX = x;
        }
    }

    EXPECT_LE (worstError, 3.0e-7f) << "at x = " << worstX;
}

// Whatever the inputs, the result is a number in [0, 1].
TEST (Curve, StaysWithinTheUnitRangeForExtremeShapes)
{
    // Shapes beyond the ±1 parameter range, plus both infinities and NaN, each paired with each.
    const float shapes[] = { -1.0f, 0.0f, 1.0f, -5.0f, 5.0f, std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };

    for (auto taper : shapes)
        for (auto focus : shapes)
            for (int i = 0; i <= 100; ++i)
            {
                const auto y = TreadmoorCurve::evaluate ((float) i / 100.0f, taper, focus);
                // Written as two comparisons so that a NaN result fails, since both are false for
                // NaN.
                ASSERT_TRUE (y >= 0.0f && y <= 1.0f) << "taper " << taper << ", focus " << focus << ", x " << i / 100.0f << ": " << y;
            }
}
}
