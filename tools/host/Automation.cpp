/*
 * Builds and samples the breakpoint envelope: parse checks each comma-separated time:value item
 * and collects the points in order, and valueAt interpolates between them. Because parse refuses
 * input with no pairs, every Automation holds at least one point, which valueAt relies on when it
 * reads points.front().
 */
#include "Automation.h"

#include "NumberText.h"

#include <cmath>

namespace TreadmoorHost
{
std::optional<Automation> Automation::parse (const juce::String& text, juce::String& errorMessage)
{
    std::vector<Point> points;

    for (const auto& item : juce::StringArray::fromTokens (text, ",", {}))
    {
        double seconds = 0.0, value = 0.0;

        if (! item.containsChar (':')
            || ! parseNumber (item.upToFirstOccurrenceOf (":", false, false), seconds)
            || ! parseNumber (item.fromFirstOccurrenceOf (":", false, false), value))
        {
            errorMessage = "\"" + item.trim() + "\" is not a time:value pair (e.g. 0:0,2:1)";
            return {};
        }

        if (seconds < 0.0)
        {
            errorMessage = "time " + juce::String (seconds) + " s is negative";
            return {};
        }

        if (value < 0.0 || value > 1.0)
        {
            errorMessage = "value " + juce::String (value) + " at " + juce::String (seconds) + " s is outside 0 to 1";
            return {};
        }

        // Equal times pass, which is how a step is written, e.g. "1:0,1:1".
        if (! points.empty() && seconds < points.back().seconds)
        {
            errorMessage = "times must not go backwards (" + juce::String (seconds) + " s comes after "
                           + juce::String (points.back().seconds) + " s)";
            return {};
        }

        points.push_back ({ seconds, (float) value });
    }

    if (points.empty())
    {
        errorMessage = "no time:value pairs given";
        return {};
    }

    return Automation (std::move (points));
}

float Automation::valueAt (double seconds) const noexcept
{
    if (seconds < points.front().seconds)
        return points.front().value;

    // The last point at or before this time; a step (two points at one time) takes the later value.
    size_t i = 0;

    // A linear search; i ends at the last point whose time is at or before seconds.
    while (i + 1 < points.size() && points[i + 1].seconds <= seconds)
        ++i;

    if (i + 1 == points.size())
        return points[i].value;

    const auto& from = points[i];
    const auto& to = points[i + 1];
    // The divisor is never zero: points[i + 1] lies strictly after seconds, and seconds is at or
    // after from. E.g. points 0:0 and 2:1 at 0.5 s give proportion 0.25 and value 0.25.
    const auto proportion = (seconds - from.seconds) / (to.seconds - from.seconds);
    return (float) (from.value + proportion * (to.value - from.value));
}

juce::String Automation::describe() const
{
    juce::StringArray items;

    for (const auto& point : points)
        items.add (juce::String (point.seconds) + " s: " + juce::String (point.value));

    return items.joinIntoString (", ");
}
}
