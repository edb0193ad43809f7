/*
 * Puts a freshly built processor into the state a snapshot asks for and reports what ended up in
 * force. restoreState turns a saved state file into the binary block a host would pass and hands
 * it to setStateInformation. apply then chooses the factory preset and applies each --set value
 * through the processor's gesture object. Any value that ends up different from the one asked for
 * is reported on stderr. Callers restore first and apply second, so the preset and the settings
 * override the restored state; describeParameters then reads back every parameter's text.
 */
#include "PluginSetup.h"

#include "common/ParameterText.h"
#include "common/StateFile.h"

#include <iostream>

namespace PluginSetup
{
namespace
{
juce::String factoryPresetName (const TreadmoorAudioProcessor& processor, int index)
{
    // The index leads the name, so index 3 reads as "3 " followed by that preset's name.
    return juce::String (index) + " " + processor.getPrograms().getFactoryPreset (index).name;
}

juce::String describeProgramInForce (const TreadmoorAudioProcessor& processor)
{
    const auto program = processor.getPrograms().status().current;

    // A current program outside 0 to N-1 is not taken as a factory preset; the user preset name is
    // tried next, then the plain fallback.
    if (juce::isPositiveAndBelow (program, processor.getPrograms().getNumFactoryPresets()))
        return factoryPresetName (processor, program);

    if (const auto userPreset = processor.getPrograms().status().userPresetName; userPreset.isNotEmpty())
        return "user preset \"" + userPreset + "\"";

    return "custom settings";
}

juce::String parameterIds (TreadmoorAudioProcessor& processor)
{
    juce::StringArray ids;

    // Parameters without an ID are skipped, so the list shows only the IDs that --set can name.
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            ids.add (withId->paramID);

    return ids.joinIntoString (", ");
}
}

bool restoreState (TreadmoorAudioProcessor& processor, const juce::File& stateFile, juce::String& errorMessage)
{
    // On failure this returns null and leaves the reason in errorMessage, which is passed straight
    // back.
    const auto tree = StateFile::read (stateFile, errorMessage);

    if (tree == nullptr)
        return false;

    juce::MemoryBlock block;
    // copyXmlToBinary wraps the tree in the same binary form a host stores, so setStateInformation
    // reads it as it would a host's block.
    juce::AudioProcessor::copyXmlToBinary (*tree, block);
    processor.setStateInformation (block.getData(), (int) block.getSize());
    return true;
}

std::optional<juce::String> apply (TreadmoorAudioProcessor& processor, const SnapshotOptions& options, juce::String& errorMessage)
{
    // -1 means no --preset was given; the final report branches on it.
    auto presetIndex = -1;

    if (options.preset.isNotEmpty())
    {
        presetIndex = ToolArguments::findFactoryPreset (options.preset);

        if (presetIndex < 0)
        {
            errorMessage = "unknown preset \"" + options.preset + "\"; the factory presets are "
                           + ToolArguments::factoryPresetChoices();
            return {};
        }

        // The preset goes in before the settings so that --set values are laid on top of it rather
        // than overwritten.
        processor.setCurrentProgram (presetIndex);
    }

    for (const auto& setting : options.settings)
    {
        auto* parameter = processor.getValueTreeState().getParameter (setting.parameterId);

        if (parameter == nullptr)
        {
            errorMessage = "unknown parameter ID \"" + setting.parameterId + "\"; the plug-in's are " + parameterIds (processor);
            return {};
        }

        processor.getGestures().set (parameter, (float) setting.value, ParameterChangeSource::editor);

        // Reads back the value the parameter really holds, in its own units, so a request clamped
        // to the range or snapped to a step can be compared with what was asked.
        const auto held = (double) parameter->convertFrom0to1 (parameter->getValue());

        if (const auto warning = ToolArguments::describeAdjustedValue (setting, held); warning.isNotEmpty())
            std::cerr << "treadmoor-snapshot: warning: " << warning << "\n";
    }

    // With no --preset, the report names whatever the restored state or the defaults left current.
    if (presetIndex < 0)
        return "none chosen; in force: " + describeProgramInForce (processor);

    // If the settings moved the processor off the chosen program, current no longer equals
    // presetIndex and the note is added.
    return factoryPresetName (processor, presetIndex)
           + (processor.getPrograms().status().current == presetIndex ? "" : ", changed by --set");
}

juce::String describeParameters (TreadmoorAudioProcessor& processor)
{
    juce::StringArray texts;

    for (auto* parameter : processor.getParameters())
        texts.add (describeParameter (*parameter));

    return texts.joinIntoString (", ");
}
}
