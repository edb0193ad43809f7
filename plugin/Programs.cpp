// Factory presets as host programs, and putting back a preset's level range.
#include "PluginProcessor.h"

#include "ProcessorInternals.h"
#include "ParameterIDs.h"

#include <algorithm>

using ProcessorInternals::ApplyingPresetScope;
using ProcessorInternals::clampUnitOr;

// The host is told of one program: the factory presets are offered by the editor's preset selector, so a
// host shows no program list and no program-change parameter of its own. The other program calls serve that
// selector, and any host that calls them with an index of the table.
int TreadmoorAudioProcessor::getNumPrograms() { return 1; }

int TreadmoorAudioProcessor::getCurrentProgram()
{
    const auto program = currentProgram.load();
    return program >= 0 && program < (int) factoryPresets.size() ? program : 0;
}

void TreadmoorAudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= (int) factoryPresets.size())
        return;

    currentProgram.store (index);
    lastSelectedFactoryPreset.store (index);
    userPresetName = juce::String();

    {
        const ApplyingPresetScope applying (isApplyingPreset);
        const auto& preset = factoryPresets[(size_t) index];
        const auto write = [this] (const char* id, float value)
        {
            gestures.set (parameters.getParameter (id), value, ParameterChangeSource::host);
        };

        write (ParameterIDs::heelDb, std::clamp (preset.heelDb, minimumLevelDb, maximumLevelDb));
        write (ParameterIDs::toeDb, std::clamp (preset.toeDb, minimumLevelDb, maximumLevelDb));
        write (ParameterIDs::curveTaper, clampUnitOr (preset.curveTaper, -1.0f));
        write (ParameterIDs::curveFocus, clampUnitOr (preset.curveFocus, -1.0f));
        write (ParameterIDs::invert, preset.invert ? 1.0f : 0.0f);

        notifyProgramChanged();
    }
}

const juce::String TreadmoorAudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= (int) factoryPresets.size())
        return {};

    return factoryPresets[(size_t) index].name;
}

void TreadmoorAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (index >= 0 && index < (int) factoryPresets.size())
        factoryPresets[(size_t) index].name = newName;
}

bool TreadmoorAudioProcessor::restoreCurrentFactoryPresetRangeOnly()
{
    if (userPresetName.isNotEmpty())
        return false;

    const auto index = lastSelectedFactoryPreset.load();

    if (index < 0 || index >= (int) factoryPresets.size())
        return false;

    const auto& preset = factoryPresets[(size_t) index];
    gestures.set (parameters.getParameter (ParameterIDs::heelDb), std::clamp (preset.heelDb, minimumLevelDb, maximumLevelDb), ParameterChangeSource::host);
    gestures.set (parameters.getParameter (ParameterIDs::toeDb), std::clamp (preset.toeDb, minimumLevelDb, maximumLevelDb), ParameterChangeSource::host);
    return true;
}
