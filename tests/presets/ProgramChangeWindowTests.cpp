// A Program Change into the player's presets as the window shows it: the presets the selector's menu last
// read are the ones Program Change reaches, and a preset it applies is named in the selector, as no longer
// stored when its file has gone. Each test has its own folder, given as XDG_DATA_HOME.
#include "EditorFixture.h"
#include "PresetFolderTest.h"
#include "ScopedEnvironment.h"

#include <optional>

namespace
{
constexpr int generousMs = 10000;

class ProgramChangeInTheWindow : public EditorTest,
                                 protected ScratchPresetFolder
{
protected:
    ProgramChangeInTheWindow()
    {
        // The processor read the folder before the scratch one was given: read again, as a restored state asks.
        processor.getPrograms().readUserPresets();
        processor.prepareToPlay (48000.0, 64);
        processor.getDirectMidi().setEnabled (true);
        processor.getDirectMidi().setProgramChangeSelectsPresets (true);
    }

    // A block with a Program Change at its start, on channel 1 (nothing is assigned, so any channel counts).
    void sendProgramChange (int program)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
        processor.processBlock (buffer, midi);
    }

    bool selectorShows (const juce::String& text) const
    {
        return dispatchUntil ([&] { return presetSelector().getText() == text; }, generousMs);
    }

    int firstUserProgram() { return processor.getPrograms().getNumFactoryPresets(); }

    const ScopedEnvironment dataHome { "XDG_DATA_HOME", scratch.getFullPathName().toRawUTF8() };
};
} // namespace

TEST_F (ProgramChangeInTheWindow, ReachesThePresetsTheMenuReadAndNamesTheOneApplied)
{
    // Saved by another instance after this one read the folder: not reached until the menu reads it.
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad", -60.0f)).succeeded());
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Chorus", -30.0f)).succeeded());
    sendProgramChange (firstUserProgram() + 1);
    EXPECT_EQ (processor.getPrograms().pendingProgramChange(), -1);

    editor->readPresetMenu();
    sendProgramChange (firstUserProgram() + 1);
    EXPECT_TRUE (selectorShows ("Chorus"));
    EXPECT_EQ (rawValue ("heelDb"), -30.0f);
}

// Ticking the option in the Learn menu reads the folder too, so a preset another instance saved is reached.
TEST_F (ProgramChangeInTheWindow, TurningTheOptionOnReachesThePresetsStoredNow)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad", -60.0f)).succeeded());
    const auto menu = editor->createLearnMenu();
    std::optional<int> option;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Program Change selects presets")
            option = it.getItem().itemID;

    ASSERT_TRUE (option.has_value());
    editor->handleLearnMenuResult (*option);  // off
    editor->handleLearnMenuResult (*option);  // on again
    ASSERT_TRUE (processor.getDirectMidi().status().programChangeSelectsPresets);

    sendProgramChange (firstUserProgram());
    EXPECT_TRUE (selectorShows ("Ballad"));
}

TEST_F (ProgramChangeInTheWindow, APresetWhoseFileWentBeforeTheTimerIsAppliedAndShownAsNotStored)
{
    const auto stored = UserPresetLibrary().save (preset ("Ballad", -60.0f));
    ASSERT_TRUE (stored.succeeded());
    editor->readPresetMenu();

    sendProgramChange (firstUserProgram());
    ASSERT_TRUE (stored.file.deleteFile());  // by another instance, or in the file manager

    EXPECT_TRUE (selectorShows ("Ballad (not stored)"));
    EXPECT_EQ (rawValue ("heelDb"), -60.0f);
}
