#include "curve.h"

#include <algorithm>
#include <cmath>

namespace TreadmoorCurve
{
namespace
{
    constexpr float firstControlX = 0.33f;
    constexpr float secondControlX = 0.67f;
    constexpr int bisectionSteps = 32;

    float controlHeight (float value) noexcept
    {
        if (! std::isfinite (value))
            return 0.0f;

        return (std::clamp (value, -1.0f, 1.0f) + 1.0f) * 0.5f;
    }
}

float evaluate (float x, float taper, float focus) noexcept
{
    if (! std::isfinite (x))
        return 0.0f;

    if (x >= 1.0f)
        return 1.0f;

    if (x <= 0.0f)
        return 0.0f;

    const auto c1 = controlHeight (taper);
    const auto c2 = controlHeight (focus);

    // The abscissa is monotonic in t, so a fixed-length bisection always converges; the product order
    // below is deliberate so results are reproducible bit for bit.
    float lo = 0.0f, hi = 1.0f;

    for (int step = 0; step < bisectionSteps; ++step)
    {
        const auto mid = (lo + hi) * 0.5f;
        const auto u = 1.0f - mid;
        const auto curveX = mid * mid * mid + ((u * (3.0f * u)) * mid * firstControlX
                                               + ((3.0f * u) * mid * mid) * secondControlX);

        // Selected rather than branched on: a pedal that moves would make the 32 branches unpredictable,
        // and a fixed cost per evaluation is what the audio thread wants.
        const auto above = x > curveX;
        lo = above ? mid : lo;
        hi = above ? hi : mid;
    }

    const auto t = (lo + hi) * 0.5f;
    const auto u = 1.0f - t;
    const auto y = t * t * t + (((3.0f * u) * t * t) * c2 + (u * (3.0f * u)) * t * c1);

    if (! std::isfinite (y))
        return 0.0f;

    return std::clamp (y, 0.0f, 1.0f);
}
}
