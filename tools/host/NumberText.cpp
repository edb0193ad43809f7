/*
 * Strict readers for command-line numbers, built on strtod, that succeed only when it uses up the
 * whole trimmed text.
 */
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace TreadmoorHost
{
bool parseNumber (const juce::String& text, double& result)
{
    const auto utf8 = text.trim().toStdString();

    // strtod also reads hexadecimal, which nobody means on this command line.
    if (utf8.empty() || utf8.find_first_of ("xX") != std::string::npos)
        return false;

    char* end = nullptr;
    const auto value = std::strtod (utf8.c_str(), &end);

    // Refuses trailing characters, so "1.5dB" fails, and also the infinities and NaN that strtod
    // accepts as words.
    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return false;

    result = value;
    return true;
}

bool parseWholeNumber (const juce::String& text, int& result)
{
    double value = 0.0;

    // A value such as 3.0 counts as whole; 3.5, and anything beyond int's range, fail.
    if (! parseNumber (text, value) || ! juce::exactlyEqual (value, std::floor (value))
        || std::abs (value) > (double) std::numeric_limits<int>::max())
        return false;

    result = (int) value;
    return true;
}
}
