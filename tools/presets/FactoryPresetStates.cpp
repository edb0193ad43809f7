#include "FactoryPresetStates.h"

#include "FactoryPresets.h"
#include "PluginProcessor.h"

namespace FactoryPresetStates
{
std::vector<Entry> make()
{
    std::vector<Entry> entries;

    // The host is told of a single program, so the table says how many presets there are.
    for (int index = 0; index < (int) TreadmoorFactoryPresets::table.size(); ++index)
    {
        TreadmoorAudioProcessor processor;
        processor.setCurrentProgram (index);

        Entry entry { processor.getProgramName (index), {} };
        processor.getStateInformation (entry.state);
        entries.push_back (std::move (entry));
    }

    return entries;
}
}
