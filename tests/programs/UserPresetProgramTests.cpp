// A player's preset in force: the edited mark, and how the saved state carries both without changing what
// earlier versions saved.
#include "ProcessorFixture.h"
#include "ParameterIDs.h"

namespace
{
// Every shaping value here differs from the -0.5 and off that the first test writes, so each of
// those edits moves its value.
const ShapingPreset ballad { "Ballad", -60.0f, -3.5f, 0.3f, -0.44f, true };

class UserPresetProgram : public ProcessorFixture
{
protected:
    Programs& programs() { return processor.getPrograms(); }

    juce::String savedText()
    {
        const auto block = save();
        // The block is in the form getXmlFromBinary reads, as used below. Skipping the 8-byte
        // header and the final terminating byte leaves only the XML text for contains() to search.
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }
};

TEST_F (UserPresetProgram, AnEditOfAShapingValueMarksThePresetInForceAndTheStateCarriesTheMarkOnlyWhileSet)
{
    programs().applyUserPreset (ballad);
    EXPECT_FALSE (programs().status().userPresetEdited);
    // While unmarked, the attribute is left out of the saved state entirely rather than written as
    // 0.
    EXPECT_FALSE (savedText().contains ("userPresetEdited"));

    setFromHost (ParameterIDs::pedal, 0.8f);
    EXPECT_FALSE (programs().status().userPresetEdited) << "the pedal is a performance, not part of the preset";

    // The preset is applied again before each edit, so each parameter's edit must set the mark on
    // its own.
    for (const auto* id : { ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus, ParameterIDs::invert })
    {
        programs().applyUserPreset (ballad);
        // Ballad is reversed, so 0 moves invert. -0.5 moves each of the other four.
        setFromHost (id, id == ParameterIDs::invert ? 0.0f : -0.5f);
        EXPECT_TRUE (programs().status().userPresetEdited) << id;
    }

    // The last edit, to invert, leaves the mark set, and it is saved as "1".
    EXPECT_TRUE (savedText().contains ("userPresetEdited=\"1\""));

    // Choosing a factory preset clears both the name and the mark, and the attribute leaves the
    // next save.
    programs().select (2);
    EXPECT_FALSE (programs().status().userPresetEdited);
    EXPECT_TRUE (programs().status().userPresetName.isEmpty());
    EXPECT_FALSE (savedText().contains ("userPresetEdited"));
}

TEST_F (UserPresetProgram, AStateMarkedEditedRestoresTheMarkAndChoosingThePresetAgainClearsItFromTheNextSave)
{
    programs().applyUserPreset (ballad);
    setFromHost (ParameterIDs::toeDb, -9.0f);
    const auto edited = save();

    TreadmoorAudioProcessor other;
    other.setStateInformation (edited.getData(), (int) edited.getSize());
    EXPECT_EQ (other.getPrograms().status().userPresetName, "Ballad");
    EXPECT_TRUE (other.getPrograms().status().userPresetEdited);

    restore (edited);
    // Applying the preset again clears the mark that the restore brought back.
    programs().applyUserPreset (ballad);
    EXPECT_FALSE (savedText().contains ("userPresetEdited")) << "the restored tree's mark is not carried over";
}

TEST_F (UserPresetProgram, AnOlderStateNamingAUserPresetRestoresAsBeforeAndIsSavedAgainByteForByte)
{
    // As earlier versions saved a state with a user preset in force: its name, and no factory preset.
    const auto block = save();
    auto tree = juce::ValueTree::fromXml (*juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize()));
    tree.setProperty ("userPresetName", "Evening Swell", nullptr);
    tree.setProperty ("currentProgram", -1, nullptr);
    tree.setProperty ("lastSelectedFactoryPreset", -1, nullptr);
    // Wrapped back into a saved block that carries the name and no mark, as an older state would.
    const auto older = TreadmoorStateBlocks::wrap (tree);

    restore (older);
    EXPECT_EQ (programs().status().userPresetName, "Evening Swell");
    EXPECT_FALSE (programs().status().userPresetEdited) << "an older state has no mark";
    EXPECT_EQ (programs().status().current, -1);
    // An unmarked restore saves back unchanged, byte for byte, so an older state gains no new
    // attribute.
    EXPECT_EQ (save(), older);
}

TEST_F (UserPresetProgram, StoringTheSoundAsAUserPresetNamesItWithoutMovingAnyParameter)
{
    programs().select (3);
    host.clear();

    // Takes the sound already set under the new name, without writing any value.
    programs().userPresetStored ("Mine");

    const auto status = programs().status();
    EXPECT_EQ (status.userPresetName, "Mine");
    EXPECT_FALSE (status.userPresetEdited);
    EXPECT_EQ (status.current, -1);
    EXPECT_EQ (status.lastFactoryPreset, -1);
    EXPECT_TRUE (host.parameterEvents.empty());
    // The one notice is for leaving preset 3, not for any parameter change.
    EXPECT_EQ (host.programChangeNotices, 1) << "the factory preset is no longer in force";

    // The values stay those of "Maximum Swell", now under the stored name.
    EXPECT_EQ (programs().currentValues ("Mine"), (ShapingPreset { "Mine", -96.0f, 0.0f, 1.0f, 0.0f, false }));
}
} // namespace
