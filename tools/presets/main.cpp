// treadmoor-factory-presets: writes the ten factory presets where hosts' preset browsers find them, as
// VST3 preset files and into the LV2 bundle. The build runs it after linking each bundle.

#include "FactoryPresetStates.h"
#include "Lv2PresetTurtle.h"
#include "Vst3PresetFile.h"
#include "common/ToolArguments.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <optional>

namespace
{
// Exit codes: 2 for a bad command line, for which fail also prints the --help hint, and 1 for a
// folder or write failure.
constexpr int usageError = 2;
constexpr int fileError = 1;
constexpr const char* toolName = "treadmoor-factory-presets";

const char* const usage =
    "Usage: treadmoor-factory-presets [--vst3 FOLDER] [--lv2 BUNDLE --lv2-uri URI]\n"
    "Writes Treadmoor's ten factory presets for hosts' preset browsers.\n"
    "\n"
    "  --vst3 FOLDER   write NAME.vstpreset for each preset into FOLDER (made when missing)\n"
    "  --lv2 BUNDLE    write presets.ttl into the built Treadmoor.lv2 and declare the presets\n"
    "                  in its manifest.ttl\n"
    "  --lv2-uri URI   the plug-in's LV2 URI, as the bundle's manifest.ttl names it\n"
    "  --help          show this text\n"
    "At least one of --vst3 and --lv2 is needed.\n";

// An option not given leaves its file as the default juce::File, which the checks below compare
// against to tell whether it was given.
struct Options
{
    juce::File vst3Folder, lv2Bundle;
    juce::String lv2Uri;
    bool showHelp = false;
};

int fail (const juce::String& message, int exitCode = fileError)
{
    std::cerr << toolName << ": " << message << "\n";

    if (exitCode == usageError)
        std::cerr << "Try '" << toolName << " --help'.\n";

    return exitCode;
}

// Returns the options, or nothing with errorMessage set. --help returns before the checks below,
// so a help request succeeds without --vst3 or --lv2.
std::optional<Options> parse (const juce::StringArray& arguments, juce::String& errorMessage)
{
    Options options;
    ToolArguments::OptionReader reader;
    const auto take = [&] (const juce::String& option, const juce::String& value)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (value);

        if (option == "--vst3")
            options.vst3Folder = file;
        else if (option == "--lv2")
            options.lv2Bundle = file;
        else if (option == "--lv2-uri")
            options.lv2Uri = value.trim();
        else
            return false;

        return true;
    };

    if (! reader.read (arguments, take, errorMessage))
        return {};

    options.showHelp = reader.helpAsked;

    if (options.showHelp)
        return options;

    if (options.vst3Folder == juce::File() && options.lv2Bundle == juce::File())
        errorMessage = "nothing to write: give --vst3 FOLDER, --lv2 BUNDLE or both";
    else if ((options.lv2Bundle == juce::File()) != options.lv2Uri.isEmpty())
        errorMessage = "--lv2 and --lv2-uri go together";
    else if (options.lv2Uri.containsAnyOf ("<>\" \t\n"))
        errorMessage = "--lv2-uri \"" + options.lv2Uri + "\" is not a URI";
    else
        return options;

    return {};
}

juce::String writeFile (const juce::File& file, const void* data, size_t size)
{
    // Returns an empty string on success and the message on failure, the same convention the two
    // writers below follow, so callers test isNotEmpty.
    return file.replaceWithData (data, size) ? juce::String() : "cannot write " + file.getFullPathName();
}

juce::String writeVst3Presets (const juce::File& folder, const std::vector<FactoryPresetStates::Entry>& presets)
{
    // An existing folder is fine, since createDirectory leaves it and reports success; a file of
    // that name gets its own message.
    if (folder.existsAsFile())
        return "the VST3 preset folder " + folder.getFullPathName() + " is a file";

    if (const auto made = folder.createDirectory(); made.failed())
        return "cannot make the VST3 preset folder " + folder.getFullPathName() + ": " + made.getErrorMessage();

    const auto classId = Vst3PresetFile::pluginClassId();

    for (const auto& preset : presets)
    {
        const auto file = Vst3PresetFile::make (classId, preset.state);

        // Each preset becomes NAME.vstpreset, replacing a file of that name. The first failed
        // write returns, leaving the presets before it written.
        if (const auto error = writeFile (folder.getChildFile (preset.name + ".vstpreset"), file.getData(), file.getSize());
            error.isNotEmpty())
            return error;
    }

    std::cout << "wrote " << presets.size() << " VST3 presets into " << folder.getFullPathName() << "\n";
    return {};
}

juce::String writeLv2Presets (const juce::File& bundle, const juce::String& uri, const std::vector<FactoryPresetStates::Entry>& presets)
{
    const auto manifestFile = bundle.getChildFile ("manifest.ttl");

    // The bundle, its manifest and the manifest's naming of the plug-in are all checked before
    // anything is written, so a wrong --lv2 or --lv2-uri leaves the bundle as it was.
    if (! bundle.isDirectory())
        return "the LV2 bundle " + bundle.getFullPathName() + " is not a folder";

    if (! manifestFile.existsAsFile())
        return bundle.getFullPathName() + " has no manifest.ttl: give the bundle JUCE's LV2 helper wrote";

    const auto manifest = manifestFile.loadFileAsString();

    // The manifest must name this URI and describe a plug-in; otherwise the presets would be
    // declared for a plug-in the bundle does not hold.
    if (! manifest.contains ("<" + uri + ">") || ! manifest.contains ("lv2:Plugin"))
        return manifestFile.getFullPathName() + " does not describe the plug-in <" + uri + ">";

    juce::StringArray names;

    for (const auto& preset : presets)
        names.add (preset.name);

    const auto described = Lv2PresetTurtle::describePresets (uri, names);
    // Rerunning the tool over the same bundle still leaves one declaration per preset, because
    // declareInManifest drops the preset statements already there.
    const auto declared = Lv2PresetTurtle::declareInManifest (manifest, uri, (int) presets.size());

    // presets.ttl is written before the manifest, so a failure writing it returns before the
    // manifest is changed to point at it.
    for (const auto& [file, text] : { std::pair (bundle.getChildFile (Lv2PresetTurtle::presetsFileName), described),
                                      std::pair (manifestFile, declared) })
        if (const auto error = writeFile (file, text.toRawUTF8(), text.getNumBytesAsUTF8()); error.isNotEmpty())
            return error;

    std::cout << "declared " << presets.size() << " LV2 presets in " << bundle.getFullPathName() << "\n";
    return {};
}

// Returns the exit code: 0 for success or help, 2 when parsing fails and 1 when a write fails.
int run (const juce::StringArray& arguments)
{
    juce::String error;
    const auto options = parse (arguments, error);

    if (! options)
        return fail (error, usageError);

    if (options->showHelp)
    {
        std::cout << usage;
        return 0;
    }

    // FactoryPresetStates::make needs JUCE's message thread, which this initialiser sets up for
    // the rest of run; it is made only after parsing, so help and usage errors never start it.
    const juce::ScopedJuceInitialiser_GUI juce;
    // The states are built once for both outputs: the VST3 files take the states, and the LV2
    // presets take only the names.
    const auto presets = FactoryPresetStates::make();

    // VST3 is written first, and a failure there returns before the LV2 bundle is touched.
    if (options->vst3Folder != juce::File())
        if (error = writeVst3Presets (options->vst3Folder, presets); error.isNotEmpty())
            return fail (error);

    if (options->lv2Bundle != juce::File())
        if (error = writeLv2Presets (options->lv2Bundle, options->lv2Uri, presets); error.isNotEmpty())
            return fail (error);

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    return run (ToolArguments::fromCommandLine (argc, argv));
}
