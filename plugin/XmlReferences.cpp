/*
 * Scans the text once: after each '&' it takes an optional '#' and then 'x' or 'X', then a run of
 * characters of that kind, and fails unless at least one was read and ';' follows.
 */
#include "XmlReferences.h"

bool referencesAreWellFormed (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (p.getAndAdvance() != '&')
            continue;

        const auto numeric = *p == '#';

        if (numeric)
            ++p;

        const auto hex = numeric && (*p == 'x' || *p == 'X');

        if (hex)
            ++p;

        const auto fits = [hex, numeric] (juce::juce_wchar c)
        {
            using juce::CharacterFunctions;
            return hex ? CharacterFunctions::getHexDigitValue (c) >= 0
                       : numeric ? CharacterFunctions::isDigit (c) : CharacterFunctions::isLetterOrDigit (c);
        };

        auto length = 0;

        for (; fits (*p); ++p)
            ++length;

        // "&;", "&#;", "&#x;" and an unclosed "&amp" at the end of the text all fail here.
        if (length == 0 || *p != ';')
            return false;
    }

    return true;
}
