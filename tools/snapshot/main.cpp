// treadmoor-snapshot: builds the plug-in's processor and its editor in this process, as a host opens the
// window, and draws the whole window into a PNG. Optionally writes where every part of it lies as JSON.

#include "LayoutFile.h"
#include "PluginSetup.h"
#include "SnapshotOptions.h"
#include "common/PngFile.h"
#include "common/ToolArguments.h"

#include <iostream>

namespace
{
// Exit codes: 2 for bad arguments or unknown preset and parameter names, 1 for files or a plug-in
// that fails, 0 for success.
constexpr int usageError = 2;
constexpr int fileError = 1;
constexpr const char* toolName = "treadmoor-snapshot";

// What a host that keeps to the editor's resize limits would allow.
const juce::Rectangle<int> limits { 570, 360, 1100 - 570, 720 - 360 };

int fail (const juce::String& message, int exitCode = fileError)
{
    std::cerr << toolName << ": " << message << "\n";

    // Only usage errors add the pointer to --help.
    if (exitCode == usageError)
        std::cerr << "Try '" << toolName << " --help'.\n";

    return exitCode;
}

// An unset file passes. Otherwise the path may not be a directory and its parent must exist; for
// example, "the output folder /x does not exist".
juce::String checkOutputPath (const juce::File& file, const char* what)
{
    if (file == juce::File())
        return {};

    if (file.isDirectory())
        return juce::String ("the ") + what + " " + file.getFullPathName() + " is a directory";

    if (! file.getParentDirectory().isDirectory())
        return juce::String ("the ") + what + " folder " + file.getParentDirectory().getFullPathName() + " does not exist";

    return {};
}

bool isWithinLimits (int width, int height)
{
    // The bounds are inclusive. Since getRight is 570 + 530 = 1100, a width of 1100 passes and
    // 1101 gets the note.
    return width >= limits.getX() && width <= limits.getRight() && height >= limits.getY() && height <= limits.getBottom();
}

// The host's side of opening and closing the window.
struct OpenWindow
{
    // The dynamic_cast yields null if the editor is of another type; run checks for that. The
    // unique_ptr owns the editor from here on.
    explicit OpenWindow (TreadmoorAudioProcessor& p)
        : processor (p), editor (dynamic_cast<TreadmoorAudioProcessorEditor*> (p.createEditorAndMakeActive()))
    {
    }

    ~OpenWindow()
    {
        // The destructor body runs before the members are destroyed, so the processor is told
        // before the unique_ptr deletes the editor.
        processor.editorBeingDeleted (editor.get());
    }

    TreadmoorAudioProcessor& processor;
    std::unique_ptr<TreadmoorAudioProcessorEditor> editor;
};

int run (const juce::StringArray& arguments)
{
    juce::String error;
    const auto options = SnapshotOptions::parse (arguments, error);

    if (! options)
        return fail (error, usageError);

    if (options->showHelp)
    {
        std::cout << SnapshotOptions::usage();
        return 0;
    }

    // Both paths are checked before JUCE starts or a processor is built, so a bad path fails fast.
    for (const auto& [file, what] : { std::pair (options->output, "output"), std::pair (options->layout, "layout file") })
        if (error = checkOutputPath (file, what); error.isNotEmpty())
            return fail (error, usageError);

    // The GUI initialiser must exist before the processor and editor are created. Declared first,
    // it is also destroyed last.
    const juce::ScopedJuceInitialiser_GUI juce;
    TreadmoorAudioProcessor processor;

    if (options->state != juce::File() && ! PluginSetup::restoreState (processor, options->state, error))
        return fail (error);

    const auto preset = PluginSetup::apply (processor, *options, error);

    // apply fails only on unknown names, which count as usage errors.
    if (! preset)
        return fail (error, usageError);

    // The editor is opened only after the state, preset and settings are in place, so it is built
    // from the final values.
    OpenWindow window (processor);

    if (window.editor == nullptr)
        return fail ("the plug-in did not open its editor");

    auto& editor = *window.editor;

    if (! isWithinLimits (options->width, options->height))
        std::cerr << toolName << ": note: " << options->width << " x " << options->height
                  << " is outside the window's limits (570 to 1100 x 360 to 720); drawn as a host that ignores them shows it\n";

    // Straight to the size, past the limits a host would normally keep to.
    editor.setSize (options->width, options->height);
    editor.setHelpOpen (options->helpOpen);

    std::cout << "preset: " << *preset << "\n"
              << "parameters: " << PluginSetup::describeParameters (processor) << "\n";

    if (options->output != juce::File())
    {
        // The picture size is the window size times the scale: 760x480 at scale 2 gives a 1520x960
        // image.
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, options->scale);
        const auto path = options->output.getFullPathName();

        // writePngFile prints its own error, so only the exit code is returned here.
        if (! writePngFile (image, path.toRawUTF8(), toolName))
            return fileError;

        std::cout << "wrote " << path << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    }

    if (options->layout != juce::File())
    {
        // replaceWithText creates or overwrites the file. The trailing newline ends the JSON text.
        if (! options->layout.replaceWithText (describeLayoutAsJson (editor) + "\n"))
            return fail ("cannot write " + options->layout.getFullPathName());

        std::cout << "wrote " << options->layout.getFullPathName() << "\n";
    }

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    return run (ToolArguments::fromCommandLine (argc, argv));
}
