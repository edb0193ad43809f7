/*
 * Prints file problems and library outcomes by enumerator name in failure messages, so a
 * comparison such as EXPECT_EQ on result.problem reports words instead of numbers. Each operator<<
 * switches over every listed enumerator, and a value matching none falls through to print with its
 * number.
 */
#include "PresetFolderTest.h"

// Defined inside the UserPresetFile namespace so that argument-dependent lookup finds it for
// Problem values.
std::ostream& UserPresetFile::operator<< (std::ostream& out, Problem problem)
{
    switch (problem)
    {
        case Problem::none:          return out << "none";
        case Problem::unreadable:    return out << "unreadable";
        case Problem::tooLarge:      return out << "tooLarge";
        case Problem::empty:         return out << "empty";
        case Problem::malformed:     return out << "malformed";
        case Problem::notAPreset:    return out << "notAPreset";
        case Problem::newerFormat:   return out << "newerFormat";
        case Problem::noName:        return out << "noName";
        case Problem::missingValue:  return out << "missingValue";
        case Problem::repeatedValue: return out << "repeatedValue";
        case Problem::notANumber:    return out << "notANumber";
        case Problem::outOfRange:    return out << "outOfRange";
    }

    // Reached only by a value outside the listed enumerators, which prints as, for example,
    // "problem 12".
    return out << "problem " << (int) problem;
}

// The Outcome printer lives in the global namespace, matching its declaration in the test header.
std::ostream& operator<< (std::ostream& out, UserPresetLibrary::Outcome outcome)
{
    using Outcome = UserPresetLibrary::Outcome;

    switch (outcome)
    {
        case Outcome::done:              return out << "done";
        case Outcome::nameExists:        return out << "nameExists";
        case Outcome::blankName:         return out << "blankName";
        case Outcome::invalidValues:     return out << "invalidValues";
        case Outcome::notStored:         return out << "notStored";
        case Outcome::folderUnavailable: return out << "folderUnavailable";
        case Outcome::writeFailed:       return out << "writeFailed";
        case Outcome::deleteFailed:      return out << "deleteFailed";
    }

    // Reached only by a value no case covers, which prints as, for example, "outcome 9".
    return out << "outcome " << (int) outcome;
}
