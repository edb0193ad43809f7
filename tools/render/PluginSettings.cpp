#include "PluginSettings.h"

#include "FactoryPresets.h"
#include "common/ParameterText.h"
#include "host/HostedPlugin.h"
#include "host/PluginState.h"
#include "ParameterIDs.h"

#include <iostream>

namespace PluginSettings
{
namespace
{
const juce::Identifier programProperty { "currentProgram" };
const juce::Identifier lastPresetProperty { "lastSelectedFactoryPreset" };
const juce::Identifier userPresetProperty { "userPresetName" };
const juce::String directMidiTag { "DIRECT_MIDI" };

juce::StringArray parameterIds (const juce::XmlElement& tree)
{
    juce::StringArray ids;

    for (auto* child : tree.getChildWithTagNameIterator ("PARAM"))
        ids.add (child->getStringAttribute ("id"));

    return ids;
}

bool setParameter (juce::XmlElement& tree, const juce::String& id, double value)
{
    if (auto* child = TreadmoorHost::findParameterState (tree, id))
    {
        child->setAttribute ("value", value);
        return true;
    }

    return false;
}

// A factory preset with its index, as the selector leaves it; a user preset (index -1) with its name, as a
// restored project that carries one.
void applyPreset (juce::XmlElement& tree, const ShapingPreset& preset, int factoryIndex)
{
    setParameter (tree, ParameterIDs::heelDb, preset.heelDb);
    setParameter (tree, ParameterIDs::toeDb, preset.toeDb);
    setParameter (tree, ParameterIDs::curveTaper, preset.curveTaper);
    setParameter (tree, ParameterIDs::curveFocus, preset.curveFocus);
    setParameter (tree, ParameterIDs::invert, preset.invert ? 1.0 : 0.0);
    tree.setAttribute (programProperty, factoryIndex);
    tree.setAttribute (lastPresetProperty, factoryIndex);
    tree.setAttribute (userPresetProperty, factoryIndex < 0 ? preset.name : juce::String());
}

ShapingPreset factoryPreset (int index)
{
    const auto& entry = TreadmoorFactoryPresets::table[(size_t) index];
    return { entry.name, entry.heelDb, entry.toeDb, entry.curveTaper, entry.curveFocus, entry.invert };
}

bool changesShaping (const RenderOptions& options)
{
    return std::any_of (options.settings.begin(), options.settings.end(), [] (const auto& setting)
    {
        return juce::StringArray { ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus, ParameterIDs::invert }.contains (setting.parameterId);
    });
}

// A restored assignment with "enabled" set is how a project brings Direct MIDI back on.
void assignDirectMidi (juce::XmlElement& tree, const RenderOptions::DirectMidiAssignment& assignment)
{
    auto* child = tree.getChildByName (directMidiTag);

    if (child == nullptr)
        child = tree.createNewChildElement (directMidiTag);

    child->setAttribute ("enabled", 1);
    child->setAttribute ("cc", assignment.controller);
    child->setAttribute ("channel", assignment.channel);

    // The pedal's range goes with the assignment, as the plug-in saves it: only when it is not the full one.
    child->removeAttribute ("low");
    child->removeAttribute ("high");

    if (! assignment.hasFullRange())
    {
        child->setAttribute ("low", assignment.low);
        child->setAttribute ("high", assignment.high);
    }
}

// From the plug-in's own state: an LV2 host is not told when a restored state switches Direct MIDI on.
std::optional<RenderOptions::DirectMidiAssignment> directMidiInForce (const juce::XmlElement& tree)
{
    const auto* child = tree.getChildByName (directMidiTag);

    if (child == nullptr || ! child->getBoolAttribute ("enabled"))
        return {};

    const auto controller = child->getIntAttribute ("cc", -1);
    const auto channel = child->getIntAttribute ("channel", 0);

    if (controller < 0 || controller > 127 || channel < 0 || channel > 16)
        return {};

    return RenderOptions::DirectMidiAssignment { controller, channel, child->getIntAttribute ("low", 0),
                                                 child->getIntAttribute ("high", 127) };
}

bool isSwitch (const juce::AudioProcessorParameter* parameter)
{
    return parameter != nullptr && parameter->getNumSteps() == 2;
}

// A restored state cannot carry every switch (Direct MIDI comes back on only with a controller assigned).
// Switches need no range to be set as a host sets them, so they also go through their host parameters.
void setSwitchesAsAHostDoes (juce::AudioPluginInstance& plugin, const RenderOptions& options)
{
    for (const auto& setting : options.settings)
        if (auto* parameter = TreadmoorHost::findParameter (plugin, setting.parameterId); isSwitch (parameter))
            parameter->setValue (setting.value >= 0.5 ? 1.0f : 0.0f);
}

// The plug-in clamps to its ranges and rounds to its steps; say so when that changed a requested value.
void warnAboutAdjustedValues (juce::AudioPluginInstance& plugin, juce::XmlElement& inForce, const RenderOptions& options)
{
    for (const auto& setting : options.settings)
    {
        auto* parameter = TreadmoorHost::findParameter (plugin, setting.parameterId);
        auto* child = TreadmoorHost::findParameterState (inForce, setting.parameterId);
        const auto held = isSwitch (parameter) ? (double) parameter->getValue()
                                               : child != nullptr ? child->getDoubleAttribute ("value") : setting.value;

        if (const auto warning = ToolArguments::describeAdjustedValue (setting, held); warning.isNotEmpty())
            std::cerr << "treadmoor-render: warning: " << warning << "\n";
    }
}

juce::String describeParameters (juce::AudioPluginInstance& plugin, const juce::XmlElement& tree)
{
    std::vector<juce::AudioProcessorParameter*> parameters;

    for (const auto& id : parameterIds (tree))
        if (auto* parameter = TreadmoorHost::findParameter (plugin, id))
            parameters.push_back (parameter);

    // In the order the host lists them, which the state tree does not keep.
    std::sort (parameters.begin(), parameters.end(),
               [] (auto* a, auto* b) { return a->getParameterIndex() < b->getParameterIndex(); });

    juce::StringArray texts;

    for (auto* parameter : parameters)
        texts.add (describeParameter (*parameter));

    return texts.joinIntoString (", ");
}
}

std::optional<Applied> apply (juce::AudioPluginInstance& plugin, const RenderOptions& options,
                              const std::optional<UserPresetLibrary::StoredPreset>& userPreset, juce::String& errorMessage)
{
    auto tree = TreadmoorHost::readPluginState (plugin);

    if (tree == nullptr)
    {
        errorMessage = "could not read the plug-in's state";
        return {};
    }

    const auto presetIndex = options.preset.isNotEmpty() ? ToolArguments::findFactoryPreset (options.preset) : -1;

    if (presetIndex >= 0)
        applyPreset (*tree, factoryPreset (presetIndex), presetIndex);
    else if (userPreset)
        applyPreset (*tree, userPreset->preset, -1);

    for (const auto& setting : options.settings)
    {
        if (! setParameter (*tree, setting.parameterId, setting.value))
        {
            errorMessage = "unknown parameter ID \"" + setting.parameterId + "\"; the plug-in's are "
                           + parameterIds (*tree).joinIntoString (", ");
            return {};
        }
    }

    if (options.directMidi)
        assignDirectMidi (*tree, *options.directMidi);

    if (options.pedal)
        setParameter (*tree, ParameterIDs::pedal, options.pedal->valueAt (0.0));

    if (! TreadmoorHost::writePluginState (plugin, *tree))
    {
        errorMessage = "could not hand the settings to the plug-in";
        return {};
    }

    auto inForce = TreadmoorHost::readPluginState (plugin);

    if (inForce == nullptr)
    {
        errorMessage = "could not read the plug-in's state back";
        return {};
    }

    setSwitchesAsAHostDoes (plugin, options);
    TreadmoorHost::catchUpWithPlugin (plugin);
    warnAboutAdjustedValues (plugin, *inForce, options);

    Applied applied;
    applied.parameterTexts = describeParameters (plugin, *inForce);

    if (const auto settled = TreadmoorHost::readPluginState (plugin))
        applied.directMidi = directMidiInForce (*settled);

    if (userPreset)
    {
        applied.presetDescription = "\"" + userPreset->preset.name + "\" from " + userPreset->file.getFullPathName()
                                    + (changesShaping (options) ? ", changed by --set" : "");
    }
    else if (presetIndex < 0)
    {
        // The plug-in's defaults are its first preset: say which preset, if any, is in force.
        const auto programInForce = inForce->getIntAttribute (programProperty, -1);
        applied.presetDescription = "none chosen; in force: "
                                    + (juce::isPositiveAndBelow (programInForce, (int) TreadmoorFactoryPresets::table.size())
                                           ? juce::String (programInForce) + " " + TreadmoorFactoryPresets::table[(size_t) programInForce].name
                                           : juce::String ("custom settings"));
    }
    else
        applied.presetDescription = juce::String (presetIndex) + " " + TreadmoorFactoryPresets::table[(size_t) presetIndex].name
                                    + (inForce->getIntAttribute (programProperty) == presetIndex ? "" : ", changed by --set");

    return applied;
}
}
