// Writes the preset fuzzer's seed corpus into the directory given as the only argument: the ten factory
// presets as preset files, and one whose name needs escaping, in several scripts.
#include "FactoryPresets.h"
#include "UserPresetFile.h"

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: treadmoor_preset_seeds DIRECTORY\n";
        return 2;
    }

    const auto directory = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    std::vector<ShapingPreset> presets;

    for (const auto& entry : TreadmoorFactoryPresets::table)
        presets.push_back ({ entry.name, entry.heelDb, entry.toeDb, entry.curveTaper, entry.curveFocus, entry.invert });

    presets.push_back ({ juce::String::fromUTF8 ("Tom & \"Jerry\" <live>\t\xd0\xb6 \xe6\x97\xa5"), -12.5f, 11.9f, 1.0f, -1.0f, true });

    if (! directory.createDirectory())
        return 1;

    for (size_t i = 0; i < presets.size(); ++i)
    {
        if (! directory.getChildFile ("preset-" + juce::String (i) + UserPresetFile::extension)
                       .replaceWithText (UserPresetFile::toText (presets[i]), false, false, nullptr))
        {
            std::cerr << "cannot write to " << directory.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
