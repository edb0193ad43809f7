/*
 * Tests factory preset selection, program names, which host edits leave the program in force, and
 * restoring a preset's levels. ProgramTest first sets a state no preset touches and then clears
 * the host recorder, so each test sees only its own events. The factoryPresets table gives the
 * values each index must set. expectPresetValues checks those values, and
 * expectPedalAndDirectMidiUntouched checks that selection leaves the pedal and Direct MIDI alone.
 */
#include "MidiEvents.h"
#include "ProcessorFixture.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <functional>

namespace
{
struct PresetCase
{
    int index;
    const char* name;
    float heelDb, toeDb, curveTaper, curveFocus;
    bool invert;
};

// Expected name and shaping values for each index. Only index 9 has both taper and focus away from
// 0 apart from "Linear", and no preset is reversed.
const std::vector<PresetCase> factoryPresets {
    { 0, "Linear",          -96.0f, 0.0f, -0.34f,  0.34f, false },
    { 1, "Gentle Swell",    -96.0f, 0.0f,  0.3f,   0.0f,  false },
    { 2, "Deep Swell",      -96.0f, 0.0f,  0.6f,   0.0f,  false },
    { 3, "Maximum Swell",   -96.0f, 0.0f,  1.0f,   0.0f,  false },
    { 4, "Gentle Fast",     -96.0f, 0.0f, -0.3f,   0.0f,  false },
    { 5, "Fast Response",   -96.0f, 0.0f, -0.6f,   0.0f,  false },
    { 6, "Maximum Fast",    -96.0f, 0.0f, -1.0f,   0.0f,  false },
    { 7, "Soft S-Curve",    -96.0f, 0.0f,  0.0f,  -0.3f,  false },
    { 8, "Focused S-Curve", -96.0f, 0.0f,  0.0f,  -0.7f,  false },
    { 9, "Mr. Quillomer",   -96.0f, 0.0f, -0.97f, -0.44f, false },
};

// The five values a preset sets. The pedal and Direct MIDI enable are left out because presets
// must not move them.
const char* const shapingParameters[] = { ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus, ParameterIDs::invert };

class ProgramTest : public ProcessorFixture
{
protected:
    // A state that no preset touches: the pedal away from its default and Direct MIDI assigned and on.
    ProgramTest()
    {
        setFromHost (ParameterIDs::pedal, 0.3f);
        // While learning, the channel 3, CC 11, value 38 message assigns Direct MIDI to that
        // controller and moves the pedal to 38/127. That replaces the 0.3 set above, and it is the
        // value the later checks expect.
        DirectMidiControls::clickLearn (processor.getDirectMidi());
        processMidi (MidiEvents::raw ({ MidiEvents::controller (3, 11, 38) }));
        processor.getDirectMidi().flush();
        // Toe -12 and reversed differ from every preset in the table, so applying any preset has
        // to move them.
        setFromHost (ParameterIDs::toeDb, -12.0f);
        setFromHost (ParameterIDs::invert, 1.0f);
        // Drops the setup's events and notices so tests count only their own.
        host.clear();
    }

    // Levels are allowed 0.05 dB, while taper and focus are allowed half their 0.001 step. Invert
    // counts as on from 0.5 up.
    void expectPresetValues (const PresetCase& preset)
    {
        EXPECT_NEAR (valueOf (ParameterIDs::heelDb), preset.heelDb, 0.05f);
        EXPECT_NEAR (valueOf (ParameterIDs::toeDb), preset.toeDb, 0.05f);
        EXPECT_NEAR (valueOf (ParameterIDs::curveTaper), preset.curveTaper, 0.0005f);
        EXPECT_NEAR (valueOf (ParameterIDs::curveFocus), preset.curveFocus, 0.0005f);
        EXPECT_EQ (valueOf (ParameterIDs::invert) >= 0.5f, preset.invert);
    }

    void expectPedalAndDirectMidiUntouched()
    {
        EXPECT_NEAR (valueOf (ParameterIDs::pedal), 38.0f / 127.0f, 0.0001f);
        EXPECT_TRUE (processor.getDirectMidi().status().enabled);
        EXPECT_EQ (processor.getDirectMidi().status().controller, 11);
        EXPECT_EQ (processor.getDirectMidi().status().channel, 3);
        // No events at all for the pedal or Direct MIDI enable: a preset must not touch them even
        // with a gesture.
        EXPECT_TRUE (host.eventsFor (indexOf (ParameterIDs::pedal)).empty());
        EXPECT_TRUE (host.eventsFor (indexOf (ParameterIDs::directMidiEnable)).empty());
    }
};

class FactoryPreset : public ProgramTest,
                      public testing::WithParamInterface<PresetCase> {};

TEST_P (FactoryPreset, AppliesItsValuesAsOneProgramChange)
{
    const auto preset = GetParam();
    processor.setCurrentProgram (preset.index);

    EXPECT_EQ (processor.getProgramName (preset.index), preset.name);
    expectPresetValues (preset);
    EXPECT_EQ (processor.getCurrentProgram(), preset.index);
    EXPECT_EQ (processor.getPrograms().status().current, preset.index);
    EXPECT_EQ (processor.getPrograms().status().lastFactoryPreset, preset.index);
    // Exactly one program change notice, however many parameters moved.
    EXPECT_EQ (host.programChangeNotices, 1);
    expectPedalAndDirectMidiUntouched();

    // Each shaping parameter must have events, opening with a gesture begin and closing with a
    // gesture end, so hosts record the change as one move.
    for (auto* id : shapingParameters)
    {
        const auto events = host.eventsFor (indexOf (id));
        ASSERT_FALSE (events.empty()) << id;
        EXPECT_EQ (events.front(), HostRecorder::Kind::gestureBegin) << id;
        EXPECT_EQ (events.back(), HostRecorder::Kind::gestureEnd) << id;
    }
}

INSTANTIATE_TEST_SUITE_P (Programs, FactoryPreset, testing::ValuesIn (factoryPresets),
                          [] (const auto& info) { return "Preset" + std::to_string (info.param.index); });

TEST_F (ProgramTest, HostSeesOneProgram)
{
    // Only one program is reported to the host, though the table holds ten.
    EXPECT_EQ (processor.getNumPrograms(), 1);
}

TEST_F (ProgramTest, IndicesOutsideTheTableChangeNothing)
{
    processor.setCurrentProgram (3);
    host.clear();

    // Both indices lie outside 0 to 9 and must change no values, events or notices, leaving
    // program 3 in force.
    processor.setCurrentProgram (10);
    processor.setCurrentProgram (-1);

    EXPECT_EQ (processor.getCurrentProgram(), 3);
    expectPresetValues (factoryPresets[3]);
    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_EQ (host.changeNotices, 0);
    // Names outside the table are empty rather than an error.
    EXPECT_EQ (processor.getProgramName (10), juce::String());
    EXPECT_EQ (processor.getProgramName (-1), juce::String());
}

TEST_F (ProgramTest, RenamingLastsAndIgnoresIndicesOutsideTheTable)
{
    processor.changeProgramName (1, "Slow Bloom");
    // Renames outside the table are dropped silently, and the other presets keep their names.
    processor.changeProgramName (10, "Nowhere");
    processor.changeProgramName (-1, "Nowhere");

    EXPECT_EQ (processor.getProgramName (1), "Slow Bloom");
    EXPECT_EQ (processor.getProgramName (0), "Linear");
    EXPECT_EQ (processor.getProgramName (9), "Mr. Quillomer");
    EXPECT_EQ (processor.getProgramName (10), juce::String());
}

TEST_F (ProgramTest, ChoosingAPresetClearsTheUserPresetName)
{
    auto tree = TreadmoorStateBlocks::current();
    // Restoring with a user preset name puts that name in force before the factory preset is
    // chosen.
    tree.setProperty ("userPresetName", "Evening Swell", nullptr);
    restore (tree);

    processor.setCurrentProgram (2);

    EXPECT_TRUE (processor.getPrograms().status().userPresetName.isEmpty());
    EXPECT_EQ (processor.getCurrentProgram(), 2);
}

// A player's preset is applied as a factory preset is, and its name is in force, as a state saved with
// it restores it: no factory preset is in force or chosen last, so a double-click restores nothing, and
// the saved state carries the name.
TEST_F (ProgramTest, AUserPresetAppliesItsValuesAndPutsItsNameInForce)
{
    processor.setCurrentProgram (3);
    host.clear();
    const PresetCase values { -1, "Evening Swell", -40.0f, -3.0f, 0.45f, -0.2f, true };
    // A user preset carries the same values as PresetCase, without the index.
    processor.getPrograms().applyUserPreset ({ values.name, values.heelDb, values.toeDb, values.curveTaper, values.curveFocus, values.invert });

    expectPresetValues (values);
    // Both indices are -1 here: a user preset leaves no factory preset in force or chosen last.
    EXPECT_EQ (processor.getPrograms().status(), (Programs::Status { -1, -1, "Evening Swell" }));
    EXPECT_EQ (processor.getPrograms().shownName(), "Evening Swell");
    EXPECT_EQ (host.programChangeNotices, 1);
    expectPedalAndDirectMidiUntouched();

    for (auto* id : shapingParameters)
        EXPECT_EQ (host.eventsFor (indexOf (id)).front(), HostRecorder::Kind::gestureBegin) << id;

    // With no factory preset chosen last there is nothing to restore from, so both calls return
    // false.
    EXPECT_FALSE (processor.getPrograms().restoreRange());
    EXPECT_FALSE (processor.getPrograms().restoreShape());

    // A fresh processor loaded from the save must end with the same status, name included.
    TreadmoorAudioProcessor other;
    const auto saved = save();
    other.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (other.getPrograms().status(), processor.getPrograms().status());
}

// Whether an edit by the host leaves the program: only a shaping parameter moved off the preset's value
// does, and the host hears of it once, however many edits follow (the second value).
struct EditCase
{
    const char* id;
    float value, then;
    // Whether the first edit, value, should leave the program. The second edit, then, must never
    // cause a further notice.
    bool invalidates;
};

class ParameterEditAfterAProgram : public ProgramTest,
                                   public testing::WithParamInterface<EditCase> {};

TEST_P (ParameterEditAfterAProgram, InvalidatesTheProgramOnlyForShapingParameters)
{
    const auto edit = GetParam();
    processor.setCurrentProgram (3);
    host.clear();

    setFromHost (edit.id, edit.value);

    EXPECT_EQ (processor.getPrograms().status().current, edit.invalidates ? -1 : 3);
    // Once the program is left, the host is shown 0. While it stands, the host is shown 3.
    EXPECT_EQ (processor.getCurrentProgram(), edit.invalidates ? 0 : 3);
    // The last chosen preset survives the edit, so its range and shape can still be restored.
    EXPECT_EQ (processor.getPrograms().status().lastFactoryPreset, 3);
    EXPECT_EQ (host.programChangeNotices, edit.invalidates ? 1 : 0);

    setFromHost (edit.id, edit.then);

    EXPECT_EQ (processor.getPrograms().status().current, edit.invalidates ? -1 : 3);
    EXPECT_EQ (processor.getPrograms().status().lastFactoryPreset, 3);
    // The edit at then sends no second notice, whether or not the first one left the program.
    EXPECT_EQ (host.programChangeNotices, edit.invalidates ? 1 : 0);
}

// "Maximum Swell" has the levels -96 and 0 dB, taper 1 and focus 0, and is not reversed; the fixture had
// reversed it and switched Direct MIDI on before.
INSTANTIATE_TEST_SUITE_P (Programs, ParameterEditAfterAProgram, testing::Values (
    EditCase { ParameterIDs::heelDb, -40.0f, -20.0f, true },
    EditCase { ParameterIDs::toeDb, 6.0f, -6.0f, true },
    EditCase { ParameterIDs::curveTaper, 0.2f, 0.5f, true },
    EditCase { ParameterIDs::curveFocus, 0.5f, -0.5f, true },
    EditCase { ParameterIDs::invert, 1.0f, 1.0f, true },
    EditCase { ParameterIDs::heelDb, -96.0f, -96.0f, false },
    EditCase { ParameterIDs::curveFocus, 0.0f, 0.0f, false },
    EditCase { ParameterIDs::pedal, 0.9f, 0.45f, false },
    EditCase { ParameterIDs::directMidiEnable, 0.0f, 1.0f, false }),
    [] (const auto& info) { return info.param.id + std::string (info.param.invalidates ? "Changed" : "Unchanged"); });

// The preset's own writes go through the same listener, yet must not undo the selection they make.
TEST_F (ProgramTest, SelectingAProgramIsNotAnEditOfIt)
{
    setFromHost (ParameterIDs::heelDb, -40.0f);
    setFromHost (ParameterIDs::curveFocus, 0.9f);
    host.clear();

    // Heel and focus start off the preset, at -40 and 0.9. Selecting it writes -96 and 0 through
    // the listener without leaving the program.
    processor.setCurrentProgram (3);

    EXPECT_EQ (processor.getPrograms().status().current, 3);
    EXPECT_EQ (host.programChangeNotices, 1);
    EXPECT_EQ (rawValue (ParameterIDs::heelDb), -96.0f);
    EXPECT_EQ (rawValue (ParameterIDs::curveFocus), 0.0f);

    // Once the preset is applied, an edit is an edit again.
    setFromHost (ParameterIDs::heelDb, -40.0f);
    EXPECT_EQ (processor.getPrograms().status().current, -1);
}

TEST_F (ProgramTest, SecondEditAfterInvalidationTellsTheHostNothingMore)
{
    processor.setCurrentProgram (3);
    setFromHost (ParameterIDs::curveFocus, 0.5f);
    host.clear();

    setFromHost (ParameterIDs::curveFocus, 0.6f);

    // No change notice of any kind: the program was already left.
    EXPECT_EQ (host.changeNotices, 0);
}

TEST_F (ProgramTest, RangeRestorePutsBackTheLastPresetsLevels)
{
    processor.setCurrentProgram (2);
    setFromHost (ParameterIDs::toeDb, -10.0f);
    setFromHost (ParameterIDs::heelDb, -50.0f);
    host.clear();

    // Last chosen is preset 2, so its toe 0 and heel -96 are written back.
    EXPECT_TRUE (processor.getPrograms().restoreRange());

    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::toeDb), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::heelDb), -96.0f);
    // The values match preset 2 again, but restoreRange does not select it again, so nothing is in
    // force.
    EXPECT_EQ (processor.getPrograms().status().current, -1);
    EXPECT_EQ (processor.getPrograms().status().lastFactoryPreset, 2);
    // The toe gets one gesture holding one value.
    EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::toeDb)),
               (std::vector { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value, HostRecorder::Kind::gestureEnd }));
}

// Each leaves the toe level at -10 dB with no usable factory preset to restore it from.
class RangeRestoreRefused;

struct RefusalCase
{
    const char* name;
    // Receives the running fixture, so a case can restore a tree or edit through the host.
    std::function<void (RangeRestoreRefused&)> setUp;
};

class RangeRestoreRefused : public ProgramTest,
                            public testing::WithParamInterface<RefusalCase>
{
public:
    // Restores a saved tree with toe -10, after the case's edit has been applied to it.
    void restoreWith (const std::function<void (juce::ValueTree&)>& edit)
    {
        auto tree = TreadmoorStateBlocks::current();
        TreadmoorStateBlocks::setParameter (tree, ParameterIDs::toeDb, -10.0);
        edit (tree);
        restore (tree);
    }

    // The toe is edited after preset 2 is chosen, and then a user preset name takes effect. That
    // hides preset 2, although it was chosen last.
    void editAfterProgram2WithUserPreset()
    {
        processor.setCurrentProgram (2);
        setFromHost (ParameterIDs::toeDb, -10.0f);
        processor.getPrograms().setUserPresetName ("Evening Swell");
    }
};

TEST_P (RangeRestoreRefused, ChangesNothing)
{
    GetParam().setUp (*this);
    host.clear();

    // Refused: the toe stays -10 and the host sees no parameter events.
    EXPECT_FALSE (processor.getPrograms().restoreRange());
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::toeDb), -10.0f);
    EXPECT_TRUE (host.parameterEvents.empty());
}

INSTANTIATE_TEST_SUITE_P (Programs, RangeRestoreRefused, testing::Values (
    RefusalCase { "RestoredUserPreset", [] (RangeRestoreRefused& t)
    {
        t.restoreWith ([] (auto& tree) { tree.setProperty ("userPresetName", "Evening Swell", nullptr); });
    } },
    RefusalCase { "RestoredLastSelectedOutOfRange", [] (RangeRestoreRefused& t)
    {
        t.restoreWith ([] (auto& tree) { tree.setProperty ("lastSelectedFactoryPreset", 12, nullptr); });
    } },
    RefusalCase { "UserPresetInForceAfterAFactoryPreset", [] (RangeRestoreRefused& t) { t.editAfterProgram2WithUserPreset(); } }),
    [] (const auto& info) { return std::string (info.param.name); });
}
