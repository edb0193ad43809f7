/*
 * Turns preset states and library outcomes into the short text shown in the selector, the menu and
 * the dialogs. Each function maps its arguments to a string and keeps no state.
 */
#include "PresetWords.h"

namespace
{
juce::String quoted (const juce::String& name)
{
    // Puts the name between an opening and a closing quotation character.
    return juce::String::charToString ((juce::juce_wchar) 0x201c) + name + juce::String::charToString ((juce::juce_wchar) 0x201d);
}
} // namespace

juce::String PresetWords::inForce (const juce::String& name, bool edited, bool stored)
{
    // The two flags combine into one parenthesis; for example, an edited preset whose file is gone
    // reads "Name (edited, not stored)".
    if (edited && ! stored)
        return name + " (edited, not stored)";

    if (edited)
        return name + " (edited)";

    if (! stored)
        return name + " (not stored)";

    return name;
}

juce::String PresetWords::whyUnusable (UserPresetFile::Problem problem)
{
    using Problem = UserPresetFile::Problem;

    switch (problem)
    {
        case Problem::unreadable:  return "cannot be read";
        case Problem::tooLarge:    return "too large";
        case Problem::empty:       return "empty";
        case Problem::notAPreset:  return "not a Treadmoor preset";
        case Problem::newerFormat: return "needs a newer Treadmoor";
        // Every problem not given its own words above, including none, falls through to the
        // general "damaged".
        case Problem::none:
        case Problem::malformed:
        case Problem::noName:
        case Problem::missingValue:
        case Problem::repeatedValue:
        case Problem::notANumber:
        case Problem::outOfRange:  break;
    }

    return "damaged";
}

juce::String PresetWords::failure (const UserPresetLibrary::Result& result, const juce::String& name, const juce::File& folder)
{
    using Outcome = UserPresetLibrary::Outcome;

    switch (result.outcome)
    {
        case Outcome::nameExists:        return "A preset named " + quoted (result.name) + " exists already.";
        case Outcome::blankName:         return "Type a name for the preset.";
        case Outcome::invalidValues:     return "These values cannot be stored as a preset.";
        case Outcome::notStored:         return quoted (name) + " is no longer in the presets folder.";
        // The folder outcomes, and the write and delete failures, include the folder's full path
        // so the player can find it.
        case Outcome::folderUnavailable: return "The presets folder " + folder.getFullPathName() + " cannot be made.";
        case Outcome::writeFailed:       return quoted (name) + " could not be written to " + folder.getFullPathName()
                                                + " (is the folder read-only or the disk full?). Every preset is as it was.";
        case Outcome::deleteFailed:      return quoted (name) + " could not be deleted from " + folder.getFullPathName()
                                                + " (is the folder read-only?). It is still there.";
        case Outcome::done:              break;
    }

    // Only done reaches this point, and it has no failure sentence, so the result is empty.
    return {};
}
