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
