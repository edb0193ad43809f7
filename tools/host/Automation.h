#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace TreadmoorHost
{
    // A breakpoint envelope over time: straight lines between the points, held flat before the first and
    // after the last. Two points at the same time make a step.
    class Automation
    {
    public:
        struct Point
        {
            double seconds;
            float value;
        };

        // Parses "time:value,time:value,..." (seconds, values 0 to 1, times never decreasing). On bad text
        // returns nothing and says why in errorMessage.
        static std::optional<Automation> parse (const juce::String& text, juce::String& errorMessage);

        float valueAt (double seconds) const noexcept;
        const std::vector<Point>& getPoints() const noexcept { return points; }
        juce::String describe() const;

    private:
        explicit Automation (std::vector<Point> pointsIn) : points (std::move (pointsIn)) {}

        std::vector<Point> points;
    };
}
