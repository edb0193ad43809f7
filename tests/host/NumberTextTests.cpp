/*
 * Checks the command-line number parsers against a table of texts. Each row gives the double and
 * the int the parsers must produce, or nullopt where the text must be refused.
 */
#include "host/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
struct NumberCase
{
    const char* text;
    std::optional<double> number;
    std::optional<int> wholeNumber;
};

// Surrounding spaces are allowed, but units, hex, inf and nan are not. "1e3" counts as a whole
// number because its value is whole, and "1e10" is refused only by the int parser.
const NumberCase numberCases[] {
    { "4",      4.0,    4 },
    { " -24 ",  -24.0,  -24 },
    { "0.25",   0.25,   std::nullopt },
    { "1e3",    1000.0, 1000 },
    { "1e10",   1.0e10, std::nullopt },  // beyond an int
    { "4s",     std::nullopt, std::nullopt },
    { "-6 dB",  std::nullopt, std::nullopt },
    { "",       std::nullopt, std::nullopt },
    { "inf",    std::nullopt, std::nullopt },
    { "nan",    std::nullopt, std::nullopt },
    { "0x10",   std::nullopt, std::nullopt },
};

TEST (CommandLineNumbers, TakeOnlyTextThatIsWhollyANumber)
{
    for (const auto& numberCase : numberCases)
    {
        SCOPED_TRACE (numberCase.text);

        // The -1 starting values are compared only when parsing succeeds.
        double number = -1.0;
        int wholeNumber = -1;
        EXPECT_EQ (TreadmoorHost::parseNumber (numberCase.text, number), numberCase.number.has_value());
        EXPECT_EQ (TreadmoorHost::parseWholeNumber (numberCase.text, wholeNumber), numberCase.wholeNumber.has_value());

        if (numberCase.number)
        {
            EXPECT_DOUBLE_EQ (number, *numberCase.number);
        }

        if (numberCase.wholeNumber)
        {
            EXPECT_EQ (wholeNumber, *numberCase.wholeNumber);
        }
    }
}
}
