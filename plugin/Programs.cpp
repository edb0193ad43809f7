// The factory presets, the program in force, and putting back part of a preset.
#include "Programs.h"

#include "FactoryPresets.h"
#include "ParameterIDs.h"
#include "PluginProcessor.h"
#include "ProcessorInternals.h"

#include <algorithm>
#include <cmath>

using ProcessorInternals::clampUnitOr;

namespace
{
// These names are keys in saved states: renaming one makes earlier states fall back to restore's
// defaults for it.
const juce::Identifier currentProgramProperty { "currentProgram" };
const juce::Identifier lastSelectedProperty { "lastSelectedFactoryPreset" };
const juce::Identifier userPresetNameProperty { "userPresetName" };
// Written only while set, so a state without a user preset edited is saved as earlier versions saved it.
const juce::Identifier userPresetEditedProperty { "userPresetEdited" };

// Clamps to [-96, 12] dB: a preset heel of -120 is written as -96.
float clampLevel (float db)
{
    return std::clamp (db, TreadmoorAudioProcessor::minimumLevelDb, TreadmoorAudioProcessor::maximumLevelDb);
}

// Sets a flag for a scope and puts the previous value back however the scope is left.
struct ApplyingScope
{
    // Keeping the previous value lets scopes nest: an inner scope ending leaves the flag set while
    // an outer one still runs.
    explicit ApplyingScope (std::atomic<bool>& flagToSet) : flag (flagToSet), previous (flagToSet.exchange (true)) {}
    ~ApplyingScope() { flag.store (previous); }

    std::atomic<bool>& flag;
    const bool previous;
};
}

Programs::Programs (juce::AudioProcessorValueTreeState& parametersToWrite, ParameterGestures& gesturesToUse,
                    std::vector<ShapingPreset> presets, std::function<void()> programChanged)
    : parameters (parametersToWrite), gestures (gesturesToUse), factoryPresets (std::move (presets)),
      onProgramChanged (std::move (programChanged))
{
    // shapingOf asks the parameters how they round each value, so the parameters must exist first;
    // the processor declares them before this member. Renaming a preset later leaves these values
    // untouched.
    for (const auto& preset : factoryPresets)
        shapings.push_back (shapingOf (preset));
}

std::vector<ShapingPreset> Programs::factoryTable()
{
    std::vector<ShapingPreset> presets;

    for (const auto& entry : TreadmoorFactoryPresets::table)
        presets.push_back ({ entry.name, entry.heelDb, entry.toeDb, entry.curveTaper, entry.curveFocus, entry.invert });

    return presets;
}

const ShapingPreset& Programs::getFactoryPreset (int index) const noexcept
{
    jassert (isFactoryPreset (index));
    return factoryPresets[(size_t) index];
}

void Programs::renameFactoryPreset (int index, const juce::String& newName)
{
    if (isFactoryPreset (index))
        factoryPresets[(size_t) index].name = newName;
}

//==============================================================================
void Programs::select (int index)
{
    if (! isFactoryPreset (index))
        return;

    // Dropping first keeps a Program Change still waiting for the timer from overwriting this
    // choice afterwards.
    dropProgramChange();
    selectFactoryPreset (index);
}

// The program fields are set before apply, so onProgramChanged and the listener see the new
// program. flushProgramChange reaches here without dropProgramChange, so the audio thread lets go
// through appliedEntry, not shapingMovedOutside.
void Programs::selectFactoryPreset (int index)
{
    currentProgram.store (index);
    lastSelectedFactoryPreset.store (index);
    userPresetName = juce::String();
    userPresetEdited.store (false);
    apply (factoryPresets[(size_t) index]);
}

void Programs::applyUserPreset (const ShapingPreset& preset)
{
    dropProgramChange();
    // Both -1, so restoreRange and restoreShape return false while this preset is in force.
    currentProgram.store (-1);
    lastSelectedFactoryPreset.store (-1);
    userPresetName = preset.name;
    userPresetEdited.store (false);
    apply (preset);
}

void Programs::apply (const ShapingPreset& preset)
{
    // Under this scope markEdited ignores the five writes, so the program just set is not reset to
    // -1 by its own values.
    const ApplyingScope applying (isApplyingPreset);

    for (const auto& [id, value] : parameterValuesOf (preset))
        gestures.set (parameters.getParameter (id), value, ParameterChangeSource::host);

    onProgramChanged();
}

// The writes that apply a preset, in their order.
std::array<std::pair<const char*, float>, 5> Programs::parameterValuesOf (const ShapingPreset& preset) const
{
    // shapingOf reads these by index 0..4 into Shaping's fields, so this order must match
    // Shaping's. A NaN taper or focus is written as -1.
    return { { { ParameterIDs::heelDb, clampLevel (preset.heelDb) },
               { ParameterIDs::toeDb, clampLevel (preset.toeDb) },
               { ParameterIDs::curveTaper, clampUnitOr (preset.curveTaper, -1.0f) },
               { ParameterIDs::curveFocus, clampUnitOr (preset.curveFocus, -1.0f) },
               { ParameterIDs::invert, preset.invert ? 1.0f : 0.0f } } };
}

void Programs::setUserPresetName (const juce::String& name)
{
    // With no name in force, the flag may be left over from edits of custom settings, so it is
    // cleared; an existing name keeps its edit.
    if (userPresetName.isEmpty())
        userPresetEdited.store (false);

    userPresetName = name;
}

void Programs::userPresetStored (const juce::String& name)
{
    // The exchange makes the host hear of it only when a factory preset was in force before.
    const auto previousProgram = currentProgram.exchange (-1);
    lastSelectedFactoryPreset.store (-1);
    userPresetName = name;
    userPresetEdited.store (false);

    if (previousProgram != -1)
        onProgramChanged();
}

ShapingPreset Programs::currentValues (const juce::String& name) const
{
    return { name, valueOf (ParameterIDs::heelDb), valueOf (ParameterIDs::toeDb), valueOf (ParameterIDs::curveTaper),
             valueOf (ParameterIDs::curveFocus), valueOf (ParameterIDs::invert) >= 0.5f };
}

float Programs::valueOf (const char* id) const
{
    // id must name a parameter of the layout; getRawParameterValue gives no pointer otherwise.
    return parameters.getRawParameterValue (id)->load();
}

int Programs::getHostProgram() const noexcept
{
    const auto program = currentProgram.load();
    // The host is told of one program, so none in force still reports 0.
    return isFactoryPreset (program) ? program : 0;
}

juce::String Programs::shownName() const
{
    if (const auto program = currentProgram.load(); isFactoryPreset (program))
        return factoryPresets[(size_t) program].name;

    return userPresetName.get();
}

void Programs::markEdited()
{
    // Writes from apply or restore arrive here through the listener and are no edits.
    if (isApplyingPreset.load())
        return;

    dropProgramChange();
    userPresetEdited.store (true);

    // Only the first edit away from a factory preset notifies the host; later edits find -1 and
    // stay quiet.
    if (isFactoryPreset (currentProgram.load()))
    {
        currentProgram.store (-1);
        onProgramChanged();
    }
}

//==============================================================================
const ShapingPreset* Programs::lastFactoryPresetToRestore() const
{
    const auto index = lastSelectedFactoryPreset.load();

    // A user preset in force blocks a restore even when a factory preset was chosen before it.
    if (userPresetName.isNotEmpty() || ! isFactoryPreset (index))
        return nullptr;

    return &factoryPresets[(size_t) index];
}

bool Programs::restoreRange()
{
    const auto* preset = lastFactoryPresetToRestore();

    if (preset == nullptr)
        return false;

    // These writes run outside ApplyingScope, so the listener passes them to markEdited.
    gestures.set (parameters.getParameter (ParameterIDs::heelDb), clampLevel (preset->heelDb), ParameterChangeSource::host);
    gestures.set (parameters.getParameter (ParameterIDs::toeDb), clampLevel (preset->toeDb), ParameterChangeSource::host);
    return true;
}

bool Programs::restoreShape()
{
    const auto* preset = lastFactoryPresetToRestore();

    if (preset == nullptr)
        return false;

    gestures.set (parameters.getParameter (ParameterIDs::curveTaper), clampUnitOr (preset->curveTaper, -1.0f), ParameterChangeSource::host);
    gestures.set (parameters.getParameter (ParameterIDs::curveFocus), clampUnitOr (preset->curveFocus, -1.0f), ParameterChangeSource::host);
    return true;
}

//==============================================================================
void Programs::write (juce::ValueTree& state) const
{
    // -1 is written as it stands, so a restored state can tell no program from program 0.
    state.setProperty (currentProgramProperty, currentProgram.load(), nullptr);
    state.setProperty (lastSelectedProperty, lastSelectedFactoryPreset.load(), nullptr);
    state.setProperty (userPresetNameProperty, userPresetName.get(), nullptr);

    // The state may hold the mark from the one it was restored from.
    if (status().userPresetEdited)
        state.setProperty (userPresetEditedProperty, true, nullptr);
    else
        state.removeProperty (userPresetEditedProperty, nullptr);
}

void Programs::restore (const juce::ValueTree& state, const std::function<void()>& replaceParameters)
{
    // Read before anything changes, so the host is told only when the restored program differs.
    const auto previousProgram = currentProgram.load();
    // A Program Change still waiting would otherwise overwrite the restored values when the timer
    // runs.
    dropProgramChange();

    {
        const ApplyingScope applying (isApplyingPreset);
        replaceParameters();
    }

    const auto storedName = state.getProperty (userPresetNameProperty).toString();
    // A state without these properties takes program 0, and the last selection defaults to that
    // program.
    const int storedProgram = state.getProperty (currentProgramProperty, 0);
    const int storedLast = state.getProperty (lastSelectedProperty, storedProgram);
    userPresetName = storedName;
    // A stored edit mark counts only together with a stored name.
    userPresetEdited.store (storedName.isNotEmpty() && (bool) state.getProperty (userPresetEditedProperty, false));

    // A stored name wins over any stored program. Otherwise the program stays in force only if the
    // restored values still match it.
    const auto program = storedName.isNotEmpty() ? -1 : resolveRestoredProgram (storedProgram);
    currentProgram.store (program);

    if (storedName.isNotEmpty())
        lastSelectedFactoryPreset.store (-1);
    else
        lastSelectedFactoryPreset.store (isFactoryPreset (storedLast) ? storedLast : program);

    if (program != previousProgram)
        onProgramChanged();
}

// A stored program only counts when the restored parameters still hold that preset's values; the
// bounds are half a parameter step, so the parameters' own rounding does not break the match.
int Programs::resolveRestoredProgram (int candidate) const
{
    if (! isFactoryPreset (candidate))
        return -1;

    const auto& preset = factoryPresets[(size_t) candidate];
    // Worked: a preset toe of 0.0 dB matches a restored -0.04 (bound 0.05, half the 0.1 dB step)
    // but not -0.06, which leaves program -1.
    const auto within = [] (float value, float target, float bound) { return std::abs (value - target) <= bound; };

    const auto matches = within (valueOf (ParameterIDs::heelDb), preset.heelDb, 0.05f)
                      && within (valueOf (ParameterIDs::toeDb), preset.toeDb, 0.05f)
                      && within (valueOf (ParameterIDs::curveTaper), preset.curveTaper, 0.0005f)
                      && within (valueOf (ParameterIDs::curveFocus), preset.curveFocus, 0.0005f)
                      && (valueOf (ParameterIDs::invert) >= 0.5f) == preset.invert;

    return matches ? candidate : -1;
}

Programs::Status Programs::status() const
{
    auto name = userPresetName.get();
    // An edit mark without a name in force reads as unedited.
    const auto edited = name.isNotEmpty() && userPresetEdited.load();
    return { currentProgram.load(), lastSelectedFactoryPreset.load(), std::move (name), edited };
}
