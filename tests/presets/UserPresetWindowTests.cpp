// The player's presets in the window, as a player meets them: the selector's menu read from the presets
// folder, the name typed in the window's own prompt, the parameters moving as the host sees them, and the
// name the selector and the saved state carry. Each test has its own folder, given as XDG_DATA_HOME.
#include "EditorFixture.h"
#include "ParameterIDs.h"
#include "KeysTyped.h"
#include "PresetFolderTest.h"
#include "ScopedEnvironment.h"
#include "editor/PresetDialog.h"
#include "editor/PresetMenu.h"

#include <optional>

namespace
{
// The upper bound handed to every wait on the display in these tests.
constexpr int generousMs = 10000;

// The keys the prompts answer to: Return confirms and Escape cancels.
const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);

// The entries of a menu by their text, separators as "-".
juce::StringArray textsOf (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().isSeparator ? juce::String ("-") : it.getItem().text);

    return texts;
}

// Gives the id of the first entry whose text matches exactly, or nothing. Tests use it both to
// pick entries and to show that an entry is absent.
std::optional<int> idOf (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().itemID;

    return std::nullopt;
}

// An id that is not in the menu counts as disabled, so this check also passes when the entry is
// missing.
bool isEnabled (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == id)
            return it.getItem().isEnabled;

    return false;
}

// The character that ends the titles of the actions that open a prompt.
const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

class UserPresetsInTheWindow : public EditorTest,
                               protected ScratchPresetFolder
{
protected:
    UserPresetsInTheWindow() { processor.prepareToPlay (48000.0, 64); }

    // What opening the selector shows; the folder is read now.
    juce::PopupMenu openSelector() const { return editor->readPresetMenu(); }

    // Opens the selector and picks the entry with that text, as a click on it does.
    void choose (const juce::String& text)
    {
        // Each choice reads the folder anew through openSelector, so the id matches the files
        // present at that moment.
        const auto id = idOf (openSelector(), text);
        ASSERT_TRUE (id.has_value()) << "no entry " << text;
        // The id goes straight to the editor's menu handler; no popup is shown.
        editor->handlePresetMenuResult (*id);
    }

    // The editor has a single prompt, found by component id. It serves saving, replacing,
    // deleting, renaming and error messages.
    PresetDialog& dialog() const { return dynamic_cast<PresetDialog&> (child ("presetDialog")); }
    juce::Component& dialogPart (const juce::String& id) const { return *dialog().findChildWithID (id); }
    juce::TextEditor& nameField() const { return dynamic_cast<juce::TextEditor&> (dialogPart ("presetNameField")); }

    // "Save Preset…", the name typed, Return.
    void saveAs (const juce::String& name)
    {
        choose ("Save Preset" + ellipsis);
        ASSERT_TRUE (dialog().isOpen());
        type (nameField(), name);
        press (nameField(), returnKey);
        // Waits for any of three endings: the prompt closed after saving, an error message shown,
        // or the title changed, for example to "Replace Preset". Each caller then checks which
        // ending happened.
        ASSERT_TRUE (dispatchUntil ([this] { return ! dialog().isOpen() || dialog().getMessageText().isNotEmpty()
                                                    || dialog().getTitleText() != "Save Preset"; }, generousMs));
    }

    bool selectorShows (const juce::String& text) const
    {
        // Returns false if the selector's text never matches within the bound.
        return dispatchUntil ([&] { return presetSelector().getText() == text; }, generousMs);
    }

    // The five shaping values as the host reads them.
    ShapingPreset sound (const juce::String& name)
    {
        // Pairs the given name with the values the host reads now. Invert counts as on from 0.5
        // up, and the pedal is left out.
        return { name, rawValue (ParameterIDs::heelDb), rawValue (ParameterIDs::toeDb), rawValue (ParameterIDs::curveTaper),
                 rawValue (ParameterIDs::curveFocus), rawValue (ParameterIDs::invert) >= 0.5f };
    }

    // The parameters hold a preset's values to their steps: levels to 0.1 dB, the curve to 0.001.
    void expectSoundIs (const ShapingPreset& expected)
    {
        // Each value may sit half a step off: 0.05 dB for the levels and 0.0005 for the curve. A
        // value rounded to its step therefore still matches.
        const auto now = sound (expected.name);
        EXPECT_NEAR (now.heelDb, expected.heelDb, 0.05f);
        EXPECT_NEAR (now.toeDb, expected.toeDb, 0.05f);
        EXPECT_NEAR (now.curveTaper, expected.curveTaper, 0.0005f);
        EXPECT_NEAR (now.curveFocus, expected.curveFocus, 0.0005f);
        EXPECT_EQ (now.invert, expected.invert);
    }

    void shapeASound()
    {
        // All five shaping values and the pedal are set from the host. A save then has something
        // to store, and the file can be checked for the pedal's absence.
        setFromHost (ParameterIDs::heelDb, -42.0f);
        setFromHost (ParameterIDs::toeDb, -6.0f);
        setFromHost (ParameterIDs::curveTaper, 0.25f);
        setFromHost (ParameterIDs::curveFocus, -0.5f);
        setFromHost (ParameterIDs::invert, 1.0f);
        setFromHost (ParameterIDs::pedal, 0.3f);
    }

    // Points XDG_DATA_HOME at the scratch folder, so each test reads and writes only its own
    // presets.
    const ScopedEnvironment dataHome { "XDG_DATA_HOME", scratch.getFullPathName().toRawUTF8() };
};

TEST_F (UserPresetsInTheWindow, TheMenuListsTheFactoryPresetsThenThePlayersByNameThenTheActions)
{
    UserPresetLibrary library;
    // A library made without a folder must resolve to the scratch folder under XDG_DATA_HOME.
    ASSERT_EQ (library.getFolder(), presetFolder()) << "the folder follows XDG_DATA_HOME";
    ASSERT_TRUE (library.save (preset ("zither")).succeeded());
    ASSERT_TRUE (library.save (preset ("Ballad")).succeeded());
    // The file holds only an unfinished root element, so it is listed as damaged.
    writeFile ("broken.treadmoorpreset", "<TREADMOOR_PRESET");

    auto expected = juce::StringArray();

    // The factory entries come from the processor, in its own order.
    for (int i = 0; i < processor.getPrograms().getNumFactoryPresets(); ++i)
        expected.add (processor.getPrograms().getFactoryPreset (i).name);

    // The stored presets are sorted without regard to case, the damaged file follows them, and a
    // separator leads into the actions.
    expected.addArray ({ "-", "Ballad", "zither", "broken (damaged)", "-", "Save Preset" + ellipsis, "Rename" + ellipsis,
                         "Delete" + ellipsis, "Show Presets Folder" });

    const auto menu = openSelector();
    EXPECT_EQ (textsOf (menu), expected);
    EXPECT_FALSE (isEnabled (menu, *idOf (menu, "broken (damaged)")));
    EXPECT_FALSE (isEnabled (menu, PresetMenu::renamePreset)) << "no user preset in force";
    EXPECT_FALSE (isEnabled (menu, PresetMenu::deletePreset));
}

TEST_F (UserPresetsInTheWindow, SavePresetStoresTheFiveShapingValuesAndPutsThePresetInForce)
{
    shapeASound();
    // The spaces around the name must be trimmed, since the stored preset is found as "Warm
    // Ballad".
    saveAs ("  Warm Ballad ");

    EXPECT_FALSE (dialog().isOpen()) << dialog().getMessageText();
    const auto stored = UserPresetLibrary().find ("Warm Ballad");
    ASSERT_TRUE (stored.has_value()) << "the name is kept without the spaces around it";
    // The stored values equal what the host reads, and the file text never mentions the pedal.
    EXPECT_EQ (stored->preset, sound ("Warm Ballad"));
    EXPECT_FALSE (stored->file.loadFileAsString().contains ("pedal")) << "the pedal is a performance, not a preset value";

    // Saving puts the new preset in force, which is why Rename and Delete become usable.
    EXPECT_EQ (processor.getPrograms().status().userPresetName, "Warm Ballad");
    EXPECT_TRUE (selectorShows ("Warm Ballad"));
    const auto menu = openSelector();
    EXPECT_TRUE (isEnabled (menu, PresetMenu::renamePreset));
    EXPECT_TRUE (isEnabled (menu, PresetMenu::deletePreset));
}

TEST_F (UserPresetsInTheWindow, EscapeInThePromptSavesNothing)
{
    choose ("Save Preset" + ellipsis);
    type (nameField(), "Nothing");
    press (nameField(), escapeKey);

    // Escape closes the prompt without a save. The folder is not even created, and no preset comes
    // into force.
    ASSERT_TRUE (dispatchUntil ([this] { return ! dialog().isOpen(); }, generousMs));
    EXPECT_FALSE (presetFolder().exists());
    EXPECT_TRUE (processor.getPrograms().status().userPresetName.isEmpty());
}

TEST_F (UserPresetsInTheWindow, ANameTakenInAnyCaseIsReplacedOnlyWhenThePlayerSaysSo)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
    shapeASound();

    // "BALLAD" matches the stored "Ballad" in another case, so the prompt turns into a question
    // that names the stored spelling.
    saveAs ("BALLAD");
    ASSERT_TRUE (dialog().isOpen());
    EXPECT_EQ (dialog().getTitleText(), "Replace Preset");
    EXPECT_TRUE (dialog().getMessageText().contains ("Ballad")) << dialog().getMessageText();

    // No: back to the prompt with the name typed, the stored preset untouched.
    press (dialogPart ("presetDialogConfirm"), escapeKey);
    ASSERT_TRUE (dispatchUntil ([this] { return dialog().getTitleText() == "Save Preset"; }, generousMs));
    EXPECT_EQ (nameField().getText(), "BALLAD");
    EXPECT_EQ (UserPresetLibrary().find ("Ballad")->preset, preset ("Ballad"));

    // Yes: one file, now holding the sound under the name as typed.
    press (nameField(), returnKey);
    ASSERT_TRUE (dispatchUntil ([this] { return dialog().getTitleText() == "Replace Preset"; }, generousMs));
    press (dialogPart ("presetDialogConfirm"), returnKey);
    ASSERT_TRUE (dispatchUntil ([this] { return ! dialog().isOpen(); }, generousMs));

    // A single file remains, named in the stored case "Ballad". Looking up "BALLAD" gives the new
    // values, and that name, as typed, is in force.
    EXPECT_EQ (filesInFolder(), juce::StringArray ({ "Ballad.treadmoorpreset" }));
    EXPECT_EQ (UserPresetLibrary().find ("BALLAD")->preset, sound ("BALLAD"));
    EXPECT_EQ (processor.getPrograms().status().userPresetName, "BALLAD");
}

TEST_F (UserPresetsInTheWindow, ChoosingAPresetMovesTheFiveValuesAsHostGesturesAndNamesIt)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
    // The pedal is set before the recorder starts, so only the choice's events are recorded.
    setFromHost (ParameterIDs::pedal, 0.3f);
    HostRecorder host (processor);

    choose ("Ballad");

    expectSoundIs (preset ("Ballad"));
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), 0.3f) << "the pedal is left where it is";

    const auto& parameters = processor.getParameters();

    // Each of the five shaping parameters must show one gesture begin, one value and one gesture
    // end. Every other parameter, the pedal included, must show nothing.
    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[index])->paramID;
        const auto shapes = id == ParameterIDs::heelDb || id == ParameterIDs::toeDb || id == ParameterIDs::curveTaper
                         || id == ParameterIDs::curveFocus || id == ParameterIDs::invert;
        const auto expected = shapes ? std::vector<HostRecorder::Kind> { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value,
                                                                         HostRecorder::Kind::gestureEnd }
                                     : std::vector<HostRecorder::Kind>();
        EXPECT_EQ (host.eventsFor (index), expected) << id;
    }

    // The host hears of one program change. current is -1 while a stored preset, not a factory
    // one, is in force.
    EXPECT_EQ (host.programChangeNotices, 1);
    EXPECT_EQ (processor.getPrograms().status().userPresetName, "Ballad");
    EXPECT_EQ (processor.getPrograms().status().current, -1);
    EXPECT_TRUE (selectorShows ("Ballad"));
    EXPECT_EQ (presetSelector().getSelectedId(), PresetMenu::firstUserPresetId) << "its entry is ticked";
}

TEST_F (UserPresetsInTheWindow, AnEditMarksThePresetAndChoosingItAgainBringsItBack)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
    choose ("Ballad");

    // A single host change marks the preset as edited and leaves no entry selected.
    setFromHost (ParameterIDs::curveFocus, 0.9f);
    EXPECT_TRUE (selectorShows ("Ballad (edited)"));
    EXPECT_EQ (presetSelector().getSelectedId(), 0) << "no entry is ticked, so the preset's entry can be chosen again";

    // Choosing the same entry again restores the stored values and clears the mark.
    choose ("Ballad");
    expectSoundIs (preset ("Ballad"));
    EXPECT_TRUE (selectorShows ("Ballad"));
}

TEST_F (UserPresetsInTheWindow, APresetSavedInOneInstanceIsListedByAnother)
{
    // A second processor and editor in the same process read the same folder, because the
    // environment variable is shared.
    TreadmoorAudioProcessor other;
    std::unique_ptr<juce::AudioProcessorEditor> otherWindow (other.createEditorAndMakeActive());
    auto& otherEditor = dynamic_cast<TreadmoorAudioProcessorEditor&> (*otherWindow);

    // The entry is absent before the save and present after it, without restarting the other
    // editor.
    EXPECT_FALSE (idOf (otherEditor.readPresetMenu(), "From Here").has_value());
    saveAs ("From Here");
    const auto id = idOf (otherEditor.readPresetMenu(), "From Here");
    ASSERT_TRUE (id.has_value()) << "the folder is read each time the selector opens";

    otherEditor.handlePresetMenuResult (*id);
    EXPECT_EQ (other.getPrograms().status().userPresetName, "From Here");
    EXPECT_EQ (other.getPrograms().currentValues ("From Here"), sound ("From Here"));

    // The other processor learns its editor is going before the unique_ptr deletes it at the end
    // of the scope.
    other.editorBeingDeleted (otherWindow.get());
}

TEST_F (UserPresetsInTheWindow, TheHostsSavedStateKeepsTheNameTheValuesAndTheEditedMark)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
    choose ("Ballad");

    // The first pass saves the untouched preset. The second pass first moves toeDb to -9, so the
    // edited mark must survive the round trip.
    for (const auto edited : { false, true })
    {
        if (edited)
            setFromHost (ParameterIDs::toeDb, -9.0f);

        juce::MemoryBlock block;
        processor.getStateInformation (block);

        TreadmoorAudioProcessor restored;
        // A fresh processor restored from the block must give the same name, mark and values.
        // Saving it again must reproduce the block byte for byte.
        restored.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (restored.getPrograms().status().userPresetName, "Ballad");
        EXPECT_EQ (restored.getPrograms().status().userPresetEdited, edited);
        EXPECT_EQ (restored.getPrograms().currentValues ("Ballad"), sound ("Ballad"));

        juce::MemoryBlock again;
        restored.getStateInformation (again);
        EXPECT_EQ (again, block) << "saved again unchanged, byte for byte";
    }
}

TEST_F (UserPresetsInTheWindow, APresetDeletedWhileInForceLeavesTheSoundAndIsShownAsNoLongerStored)
{
    const auto stored = UserPresetLibrary().save (preset ("Ballad"));
    ASSERT_TRUE (stored.succeeded());
    choose ("Ballad");
    // The recorder starts after the choice, so deleting the file must produce no parameter events
    // at all.
    HostRecorder host (processor);

    ASSERT_TRUE (stored.file.deleteFile()); // by another instance, or in the file manager
    EXPECT_TRUE (selectorShows ("Ballad (not stored)"));
    expectSoundIs (preset ("Ballad"));
    EXPECT_TRUE (host.parameterEvents.empty());

    const auto menu = openSelector();
    // The entry is gone, and Rename and Delete are off because the preset in force is no longer
    // stored.
    EXPECT_FALSE (idOf (menu, "Ballad").has_value());
    EXPECT_FALSE (isEnabled (menu, PresetMenu::renamePreset));
    EXPECT_FALSE (isEnabled (menu, PresetMenu::deletePreset));

    // An edit after the deletion joins both marks in one bracket.
    setFromHost (ParameterIDs::toeDb, -9.0f);
    EXPECT_TRUE (selectorShows ("Ballad (edited, not stored)"));
}

TEST_F (UserPresetsInTheWindow, DeleteAsksFirstThenRemovesTheFileAndKeepsTheSound)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
    choose ("Ballad");

    choose ("Delete" + ellipsis);
    ASSERT_TRUE (dialog().isOpen());
    EXPECT_EQ (dialog().getTitleText(), "Delete Preset");
    // Escape on the confirm button cancels the deletion and closes the prompt.
    press (dialogPart ("presetDialogConfirm"), escapeKey);
    ASSERT_TRUE (dispatchUntil ([this] { return ! dialog().isOpen(); }, generousMs));
    EXPECT_TRUE (UserPresetLibrary().find ("Ballad").has_value()) << "cancelled: still there";

    choose ("Delete" + ellipsis);
    press (dialogPart ("presetDialogConfirm"), returnKey);
    ASSERT_TRUE (dispatchUntil ([this] { return ! dialog().isOpen(); }, generousMs));

    EXPECT_FALSE (UserPresetLibrary().find ("Ballad").has_value());
    // After the deletion the sound stays and the selector names the preset as not stored.
    expectSoundIs (preset ("Ballad"));
    EXPECT_TRUE (selectorShows ("Ballad (not stored)"));
}

TEST_F (UserPresetsInTheWindow, RenameKeepsTheValuesAndPutsTheNewNameInForce)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Other")).succeeded());
    choose ("Ballad");

    choose ("Rename" + ellipsis);
    // The rename prompt starts with the current name. Typing "other" collides with "Other", and
    // the refusal names it in its stored case.
    ASSERT_EQ (nameField().getText(), "Ballad");
    type (nameField(), "other");
    press (nameField(), returnKey);
    ASSERT_TRUE (dispatchUntil ([this] { return dialog().getMessageText().isNotEmpty(); }, generousMs));
    EXPECT_TRUE (dialog().getMessageText().contains ("Other")) << "a name another preset has is refused";

    // Selects all of the refused text so the typed name stands alone.
    nameField().selectAll();
    type (nameField(), "Night Ballad");
    press (nameField(), returnKey);
    ASSERT_TRUE (dispatchUntil ([this] { return ! dialog().isOpen(); }, generousMs));

    EXPECT_FALSE (UserPresetLibrary().find ("Ballad").has_value());
    const auto renamed = UserPresetLibrary().find ("Night Ballad");
    ASSERT_TRUE (renamed.has_value());
    // The renamed preset keeps Ballad's values under the new name, and no file remains under the
    // old one.
    EXPECT_EQ (renamed->preset, preset ("Night Ballad"));
    EXPECT_TRUE (selectorShows ("Night Ballad"));
}

TEST_F (UserPresetsInTheWindow, AFolderThatCannotBeWrittenIsSaidInThePromptAndNothingIsLost)
{
    {
        ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
        choose ("Ballad");
        shapeASound();
        // The full disk lasts only for this block, so the Return pressed after it finds room
        // again.
        const DiskAlmostFull full;
        saveAs ("Ballad 2");
    }

    // The failed save keeps the prompt open with the folder's path in the message and "Ballad 2"
    // still typed. Only the old file exists, and "Ballad" stays in force.
    EXPECT_TRUE (dialog().isOpen());
    EXPECT_TRUE (dialog().getMessageText().contains (presetFolder().getFullPathName())) << dialog().getMessageText();
    EXPECT_EQ (nameField().getText(), "Ballad 2");
    EXPECT_EQ (filesInFolder(), juce::StringArray ({ "Ballad.treadmoorpreset" }));
    EXPECT_EQ (processor.getPrograms().status().userPresetName, "Ballad");

    // Room again: Return saves what is still typed.
    press (nameField(), returnKey);
    ASSERT_TRUE (dispatchUntil ([this] { return ! dialog().isOpen(); }, generousMs));
    EXPECT_EQ (UserPresetLibrary().find ("Ballad 2")->preset, sound ("Ballad 2"));
}

TEST_F (UserPresetsInTheWindow, AMissingFolderThatCannotBeMadeIsSaidInTheWindow)
{
    // A plain file takes the place where the presets folder's parent directory would go, so the
    // folder cannot be made. The file's text is checked again at the end.
    ASSERT_TRUE (scratch.getChildFile ("Treadmoor").replaceWithText ("somebody's file"));

    saveAs ("Ballad");
    EXPECT_TRUE (dialog().isOpen());
    EXPECT_TRUE (dialog().getMessageText().contains ("cannot be made")) << dialog().getMessageText();

    press (nameField(), escapeKey);
    ASSERT_TRUE (dispatchUntil ([this] { return ! dialog().isOpen(); }, generousMs));

    juce::File opened;
    // Records the folder instead of opening it on the desktop, and reports success.
    editor->getUserPresetCommands().openFolder = [&] (const juce::File& folder) { opened = folder; return true; };
    choose ("Show Presets Folder");
    EXPECT_TRUE (dialog().isOpen());
    EXPECT_TRUE (dialog().getMessageText().contains (presetFolder().getFullPathName()));
    // openFolder was never called, so the recorded File is still the default one. The message
    // gives the path instead.
    EXPECT_EQ (opened, juce::File());
    EXPECT_EQ (scratch.getChildFile ("Treadmoor").loadFileAsString(), "somebody's file");
}

TEST_F (UserPresetsInTheWindow, ShowPresetsFolderMakesTheFolderAndOpensIt)
{
    juce::File opened;
    editor->getUserPresetCommands().openFolder = [&] (const juce::File& folder) { opened = folder; return true; };

    choose ("Show Presets Folder");

    // The folder is created before it is handed on, and no prompt opens.
    EXPECT_EQ (opened, presetFolder());
    EXPECT_TRUE (presetFolder().isDirectory());
    EXPECT_FALSE (dialog().isOpen());
}

TEST_F (UserPresetsInTheWindow, TheSelectorKeepsItsAccessibleActionsAndTheKeysStepThroughPresetsOnly)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
    // Reading the menu first lets the selector know "Ballad" before the keys step through it.
    openSelector();
    // The last factory preset is selected in the processor, and the selector is brought in line
    // with it.
    processor.getPrograms().select (processor.getPrograms().getNumFactoryPresets() - 1);
    editor->syncHostedPresetSelectorToProcessorState();

    // Down from the last factory preset reaches the player's preset, and never an action.
    auto& box = presetSelector();
    // Down from the last factory preset reaches "Ballad". A second Down stays there, because the
    // actions are not among the items the keys step through.
    press (box, juce::KeyPress (juce::KeyPress::downKey));
    ASSERT_TRUE (dispatchUntil ([this] { return processor.getPrograms().status().userPresetName == "Ballad"; }, generousMs));
    press (box, juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (box.getSelectedId(), PresetMenu::firstUserPresetId) << "the actions are only in the menu";

    // A freshly made handler must still report the combo box role and offer showMenu.
    const auto handler = box.createAccessibilityHandler();
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::comboBox);
    EXPECT_TRUE (handler->getActions().contains (juce::AccessibilityActionType::showMenu));
}
} // namespace
