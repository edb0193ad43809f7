// Program Change past the factory presets selects the player's presets, as the selector lists them: the
// sound moves at the message's sample from a snapshot of the folder, and the timer applies the preset as
// choosing it in the selector does. Each test has its own folder, given as XDG_DATA_HOME.
#include "DirectMidiFixture.h"
#include "PresetFolderTest.h"
#include "ProgramChangeStream.h"
#include "SameSamples.h"
#include "ScopedEnvironment.h"

namespace
{
using namespace ProgramChangeStream;

// Saved in another order than the selector lists them, which is by name, case-insensitively, numbers in
// natural order.
const ShapingPreset stored[] { ScratchPresetFolder::preset ("Zephyr", -20.0f, 6.0f), ScratchPresetFolder::preset ("Mid 10", -40.0f, -1.0f),
                               ScratchPresetFolder::preset ("alpha", -70.0f, -8.0f), ScratchPresetFolder::preset ("Mid 9", -50.0f, 2.5f) };
const ShapingPreset* const listed[] { &stored[2], &stored[3], &stored[1], &stored[0] };

class UserPresetProgramChange : public DirectMidiFixture,
                                protected ScratchPresetFolder
{
protected:
    UserPresetProgramChange()
    {
        for (const auto& preset : stored)
            EXPECT_TRUE (UserPresetLibrary (presetFolder()).save (preset).succeeded());

        programs().readUserPresets();
        setUp (processor);
        host.clear();
    }

    Programs& programs() { return processor.getPrograms(); }
    int firstUserProgram() { return programs().getNumFactoryPresets(); }

    // The gain with a user preset chosen in the selector.
    static float gainWith (const ShapingPreset& preset)
    {
        TreadmoorAudioProcessor scratch;
        scratch.getPrograms().applyUserPreset (preset);
        return gainWithShapingOf (scratch);
    }

    void expectParametersHold (const ShapingPreset& preset)
    {
        TreadmoorAudioProcessor chosen;
        chosen.getPrograms().applyUserPreset (preset);

        for (const auto* id : { ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus, ParameterIDs::invert })
            EXPECT_EQ (rawValue (id), raw (chosen, id)) << id;
    }

    const ScopedEnvironment dataHome { "XDG_DATA_HOME", scratch.getFullPathName().toRawUTF8() };
};
} // namespace

TEST_F (UserPresetProgramChange, SelectsTheUserPresetsInTheSelectorsOrderAtTheMessagesSample)
{
    using Kind = HostRecorder::Kind;
    const std::vector oneGesture { Kind::gestureBegin, Kind::value, Kind::gestureEnd };

    for (int i = 0; i < (int) std::size (listed); ++i)
    {
        const auto& preset = *listed[i];
        SCOPED_TRACE (preset.name);
        processor.setCurrentProgram (0);
        gainsOf (processor, 4 * blockLength);
        host.clear();

        const auto gains = gainsFrom (processor, midiOf ({ { 100, 3, firstUserProgram() + i } }));
        EXPECT_TRUE (sameSamples (gains, rampThrough (targetGain(), { { 100, gainWith (preset) } }, (int) gains.size())));
        EXPECT_TRUE (host.parameterEvents.empty()) << "the audio thread only leaves the entry for the timer";
        EXPECT_EQ (programs().pendingProgramChange(), firstUserProgram() + i);

        // The processor's own timer, through the message loop.
        ASSERT_TRUE (dispatchUntil ([this] { return programs().pendingProgramChange() < 0; }, 20000));
        EXPECT_EQ (programs().status(), (Programs::Status { -1, -1, preset.name, false }));
        EXPECT_EQ (programs().shownName(), preset.name);
        expectParametersHold (preset);
        EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::heelDb)), oneGesture);
        EXPECT_TRUE (sameSamples (gainsOf (processor, blockLength), std::vector<float> ((size_t) blockLength, gains.back())))
            << "nothing moves once the parameters hold the preset";
    }
}

TEST_F (UserPresetProgramChange, RendersAt64And4096FrameBlocksAlike)
{
    const auto user = firstUserProgram();
    const std::vector<Message> messages { { 0, 3, user + 2 }, { 63, 3, 11, 100 }, { 64, 3, user }, { 700, 3, user + 3 }, { 701, 3, 4 },
                                          { 4095, 3, user + 1 }, { 4096, 3, 11, 30 }, { 5000, 3, user + 4 }, { 7000, 3, user + 3 } };
    const auto small = render (messages, 3 * 4096, 64);

    EXPECT_TRUE (sameSamples (small, render (messages, 3 * 4096, 4096)));
    EXPECT_FALSE (sameSamples (small, render ({ { 63, 3, 11, 100 }, { 701, 3, 4 }, { 4096, 3, 11, 30 } }, 3 * 4096, 64)))
        << "the user presets moved the sound";
}

TEST_F (UserPresetProgramChange, IsIgnoredPastTheListsEnd)
{
    const auto program = programs().status();

    for (const auto number : { firstUserProgram() + (int) std::size (listed), 127 })
    {
        SCOPED_TRACE (number);
        EXPECT_TRUE (sameSamples (gainsFrom (processor, midiOf ({ { 10, 3, number } })), std::vector<float> (4 * blockLength, targetGain())));
        EXPECT_EQ (programs().pendingProgramChange(), -1);
        programs().flushProgramChange();
        EXPECT_EQ (programs().status(), program);
    }
}

// Program Change reaches 128 entries: with more user presets than fit after the factory presets, the last
// program selects the last that fits.
TEST_F (UserPresetProgramChange, ReachesAsManyUserPresetsAsProgramNumbersLeft)
{
    std::vector<UserPresetLibrary::StoredPreset> many;

    for (int i = 0; i < 130; ++i)
        many.push_back ({ preset ("Preset " + juce::String (i).paddedLeft ('0', 3), -60.0f + (float) i * 0.25f), {} });

    programs().publishUserPresets (many);
    gainsFrom (processor, midiOf ({ { 10, 3, 127 } }));
    programs().flushProgramChange();

    EXPECT_EQ (programs().maximumUserPresets(), 128 - firstUserProgram());
    EXPECT_EQ (programs().status().userPresetName, many[(size_t) (127 - firstUserProgram())].preset.name);
}

// The audio follows the snapshot it read; the timer applies that snapshot's preset, whatever the folder
// holds by then, and a folder read again meanwhile (twice) does not free the snapshot it needs.
TEST_F (UserPresetProgramChange, AFileGoneBeforeTheTimerStillAppliesTheSnapshotsValues)
{
    const auto& mid9 = *listed[1];
    const auto played = gainsFrom (processor, midiOf ({ { 10, 3, firstUserProgram() + 1 } }));

    ASSERT_TRUE (UserPresetLibrary (presetFolder()).remove (mid9.name).succeeded());
    EXPECT_TRUE (UserPresetLibrary (presetFolder()).save (preset ("Aardvark", -12.0f)).succeeded());
    programs().readUserPresets();
    programs().readUserPresets();

    programs().flushProgramChange();
    EXPECT_EQ (programs().status(), (Programs::Status { -1, -1, mid9.name, false }));
    expectParametersHold (mid9);
    EXPECT_EQ (played.back(), gainWith (mid9));

    const auto applied = programs().takeUserPresetFromProgramChange();
    ASSERT_TRUE (applied.has_value());
    EXPECT_EQ (applied->preset, mid9);
    EXPECT_FALSE (applied->file.exists()) << "the selector follows the file the snapshot named";
    EXPECT_FALSE (programs().takeUserPresetFromProgramChange().has_value()) << "taken once";
}

// Only the latest snapshot and the one the audio thread last read are kept, however often the folder is read.
TEST_F (UserPresetProgramChange, SnapshotsTheAudioThreadLeftAreFreed)
{
    gainsFrom (processor, midiOf ({ { 10, 3, 11, 40 } }));

    for (int i = 0; i < 5; ++i)
        programs().readUserPresets();

    EXPECT_EQ (programs().numUserPresetSnapshotsHeld(), 2u);

    gainsFrom (processor, midiOf ({ { 10, 3, 11, 60 } }));
    programs().readUserPresets();
    EXPECT_EQ (programs().numUserPresetSnapshotsHeld(), 2u);
}
