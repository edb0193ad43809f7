/*
 * Resolves a --preset argument that names no factory preset, and writes --save-preset files. find
 * first treats the argument as a path against the working folder and reads it with UserPresetFile,
 * turning its Problem into a reason. Failing that, it looks the name up in the UserPresetLibrary
 * folder. On a miss it lists that folder's presets and the factory presets. save reads the five
 * shaping values back from the instance's state tree, names the preset after its file and refuses
 * values that UserPresetFile::canWrite rejects.
 */
#include "UserPresets.h"

#include "ParameterIDs.h"
#include "common/ToolArguments.h"
#include "host/PluginState.h"

#include <array>

namespace UserPresets
{
namespace
{
using Problem = UserPresetFile::Problem;

juce::File fileFromArgument (const juce::String& path)
{
    // getChildFile keeps an absolute path as it is and resolves a relative one against the working
    // folder. find and namesAFile both go through here, so they always agree on which file is
    // meant.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// Each text completes "cannot use the preset file X: …". parameterId is only used by the problems
// that concern a single parameter.
juce::String describeProblem (Problem problem, const juce::String& parameterId)
{
    switch (problem)
    {
        case Problem::none:          return "it can be used";
        case Problem::unreadable:    return "it cannot be read";
        case Problem::tooLarge:      return "it is larger than any preset (over 1 MB)";
        case Problem::empty:         return "it is empty";
        case Problem::malformed:     return "it is not whole UTF-8 XML (cut short?)";
        case Problem::notAPreset:    return "it is not a Treadmoor preset";
        case Problem::newerFormat:   return "a newer Treadmoor wrote it";
        case Problem::noName:        return "it has no name";
        case Problem::missingValue:  return "it has no value for " + parameterId;
        case Problem::repeatedValue: return "it gives " + parameterId + " twice";
        case Problem::notANumber:    return "its " + parameterId + " is not a number";
        case Problem::outOfRange:    return "its " + parameterId + " is outside the parameter's range";
    }

    // Reached only for a Problem value with no case above.
    return "it cannot be used";
}

juce::String presetNames (const UserPresetLibrary::Listing& listing)
{
    juce::StringArray names;

    for (const auto& stored : listing.presets)
        names.add ("\"" + stored.preset.name + "\"");

    // "none" keeps the error sentence whole when the folder holds no presets.
    return names.isEmpty() ? juce::String ("none") : names.joinIntoString (", ");
}

// Nothing when the tree has no PARAM for the ID or that PARAM has no value attribute; save counts
// either as a failure.
std::optional<float> valueIn (juce::XmlElement& tree, const char* parameterId)
{
    if (const auto* child = TreadmoorHost::findParameterState (tree, parameterId); child != nullptr && child->hasAttribute ("value"))
        return (float) child->getDoubleAttribute ("value");

    return std::nullopt;
}
}

std::optional<UserPresetLibrary::StoredPreset> find (const juce::String& fileOrName, juce::String& errorMessage)
{
    // An existing file wins over a library preset of the same name. A file that exists but cannot
    // be used ends here with its problem and is never looked up as a name.
    if (namesAFile (fileOrName))
    {
        const auto file = fileFromArgument (fileOrName);
        auto read = UserPresetFile::read (file);

        if (! read.isUsable())
        {
            errorMessage = "cannot use the preset file " + file.getFullPathName() + ": " + describeProblem (read.problem, read.parameterId);
            return std::nullopt;
        }

        // The file travels with the preset, so the render can say where the preset came from.
        return UserPresetLibrary::StoredPreset { std::move (*read.preset), file };
    }

    const UserPresetLibrary library;

    if (auto stored = library.find (fileOrName))
        return stored;

    // The message lists every place that was searched, so the user can see which names would have
    // worked.
    errorMessage = "unknown preset \"" + fileOrName + "\": no such preset file, nor preset in " + library.getFolder().getFullPathName()
                   + " (" + presetNames (library.list()) + "); the factory presets are " + ToolArguments::factoryPresetChoices();
    return std::nullopt;
}

bool namesAFile (const juce::String& fileOrName)
{
    // existsAsFile is false for folders and missing paths, so such an argument is looked up as a
    // name instead.
    return fileFromArgument (fileOrName).existsAsFile();
}

bool save (juce::AudioPluginInstance& plugin, const juce::File& file, juce::String& errorMessage)
{
    const auto tree = TreadmoorHost::readPluginState (plugin);
    // The five values follow the order of ids, which is also the order of the ShapingPreset fields
    // built below.
    std::array<float, 5> values {};
    const char* const ids[] { ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus, ParameterIDs::invert };

    for (size_t i = 0; i < values.size(); ++i)
    {
        // Without a tree, the first value already fails, so the loop never indexes into nothing.
        const auto value = tree != nullptr ? valueIn (*tree, ids[i]) : std::nullopt;

        if (! value)
        {
            errorMessage = "could not read the plug-in's shaping values to save them as a preset";
            return false;
        }

        values[i] = *value;
    }

    // Invert is held as a number; 0.5 or more saves it as on.
    const ShapingPreset preset { file.getFileNameWithoutExtension(), values[0], values[1], values[2], values[3], values[4] >= 0.5f };

    // Trimming also refuses a file name made only of spaces.
    if (preset.name.trim().isEmpty())
    {
        errorMessage = "--save-preset " + file.getFullPathName() + ": the preset is named after its file, which needs a name";
        return false;
    }

    // Checked before writing, so the reason can blame the values and not the file.
    if (! UserPresetFile::canWrite (preset))
    {
        errorMessage = "the plug-in holds shaping values outside their ranges, which no preset can hold";
        return false;
    }

    if (! UserPresetFile::write (preset, file))
    {
        errorMessage = "cannot write the preset to " + file.getFullPathName();
        return false;
    }

    return true;
}
}
