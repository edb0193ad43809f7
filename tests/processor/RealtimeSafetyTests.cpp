#include "ProcessorTest.h"
#include "ScopedRealtimeCheck.h"
#include "ParameterIDs.h"

#include <functional>

namespace
{
// The check must see what the product library's own compiled code does, or the test below proves nothing.
TEST (ScopedRealtimeCheck, SeesJuceAllocateAndLock)
{
    juce::CriticalSection lock;
    ScopedRealtimeCheck::Counts counts;

    {
        const ScopedRealtimeCheck check;

        {
            const juce::ScopedLock locked (lock);
        }

        const juce::MemoryBlock block (64);
        counts = check.getCounts();
    }

    EXPECT_EQ (counts, (ScopedRealtimeCheck::Counts { 1, 0, 1 }));
}

struct BlockCase
{
    const char* name;
    std::function<void (TreadmoorAudioProcessor&)> setUp;
    bool directMidi;
    bool learning;
    bool programChanges = false;  // Program Change selects presets, and the blocks carry some
    bool userPresets = false;     // ... and two user presets follow the factory presets
};

// Two player's presets after the factory presets, or none, published as the message thread publishes the
// folder: the list is the case's, whatever this machine's presets folder holds, so "past the end" is.
void publishUserPresets (TreadmoorAudioProcessor& p, bool withTwo)
{
    if (withTwo)
        p.getPrograms().publishUserPresets ({ { { "Ballad", -60.0f, -3.5f, 0.3f, -0.44f, true }, {} },
                                              { { "Chorus", -30.0f, 4.0f, -0.6f, 0.2f, false }, {} } });
    else
        p.getPrograms().publishUserPresets ({});
}

void PrintTo (const BlockCase& c, std::ostream* stream) { *stream << c.name; }

using RealtimeSafety = ProcessorTestWith<BlockCase>;

// Everything a block needs is made before the check: only processBlock itself runs inside it.
TEST_P (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocks)
{
    const auto& c = GetParam();
    setFromHost (ParameterIDs::pedal, 0.2f);
    processor.prepareToPlay (48000.0, 512);
    processor.getDirectMidi().assign (11, 1);
    processor.getDirectMidi().setProgramChangeSelectsPresets (c.programChanges);
    setFromHost (ParameterIDs::directMidiEnable, c.directMidi ? 1.0f : 0.0f);

    publishUserPresets (processor, c.userPresets);

    const auto numEntries = processor.getPrograms().getNumFactoryPresets() + (c.userPresets ? 2 : 0);

    if (c.learning && c.directMidi)
        processor.getDirectMidi().learn();
    else if (c.learning)
        listenWithDirectMidiOff();

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int i = 0; i < 32; ++i)
    {
        midi.addEvent (juce::MidiMessage::controllerEvent (1 + i % 2, 11, i * 4), i * 16);
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), i * 16 + 1);

        // Past the list's end too, every few.
        if (c.programChanges)
            midi.addEvent (juce::MidiMessage::programChange (1, i % (numEntries + 2)), i * 16 + 2);
    }

    for (int block = 0; block < 4; ++block)
    {
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        c.setUp (processor);

        ScopedRealtimeCheck::Counts counts;

        {
            const ScopedRealtimeCheck check;
            processor.processBlock (buffer, midi);
            counts = check.getCounts();
        }

        ASSERT_EQ (counts, ScopedRealtimeCheck::Counts {}) << "block " << block;
    }

    EXPECT_EQ (midi.getNumEvents(), c.programChanges ? 96 : 64);
}

void movePedal (TreadmoorAudioProcessor& p)
{
    auto* pedal = p.getValueTreeState().getParameter (ParameterIDs::pedal);
    pedal->setValueNotifyingHost (pedal->getValue() < 0.5f ? 0.9f : 0.1f);
}

void keepSteady (TreadmoorAudioProcessor&) {}

// The processor's timer between blocks: a Program Change applied, which lets the audio thread go of it.
void applyProgramChange (TreadmoorAudioProcessor& p)
{
    p.getPrograms().flushProgramChange();
}

// The same, and the folder read again, so that the block takes a new snapshot of the user presets.
void applyProgramChangeAndRepublish (TreadmoorAudioProcessor& p)
{
    p.getPrograms().flushProgramChange();
    publishUserPresets (p, true);
}

// A sweep being recorded, and a new pedal range every block, so that each block rebuilds the positions
// the controller values stand for.
void calibrateWithNewRange (TreadmoorAudioProcessor& p)
{
    using Range = TreadmoorAudioProcessor::MidiPedalRange;
    auto& directMidi = p.getDirectMidi();
    const auto status = directMidi.status();

    if (! status.isCalibrating())
        directMidi.calibrate();

    directMidi.assign (status.controller, status.channel, status.range.isFull() ? Range { 3, 124 } : Range {});
}

INSTANTIATE_TEST_SUITE_P (Processor, RealtimeSafety, testing::Values (
    BlockCase { "SteadyWithDirectMidi", keepSteady, true, false },
    BlockCase { "RampingWithDirectMidi", movePedal, true, false },
    BlockCase { "LearningWithDirectMidi", keepSteady, true, true },
    BlockCase { "CalibratingWithNewRanges", calibrateWithNewRange, true, false },
    BlockCase { "CalibratingWhileLearning", calibrateWithNewRange, true, true },
    BlockCase { "LearningWithDirectMidiOff", movePedal, false, true },
    BlockCase { "RampingWithDirectMidiOff", movePedal, false, false },
    BlockCase { "ProgramChanges", keepSteady, true, false, true },
    BlockCase { "ProgramChangesWhileRamping", movePedal, true, false, true },
    BlockCase { "ProgramChangesAppliedBetweenBlocks", applyProgramChange, true, false, true },
    BlockCase { "ProgramChangesWhileCalibrating", calibrateWithNewRange, true, false, true },
    BlockCase { "ProgramChangesIntoUserPresets", keepSteady, true, false, true, true },
    BlockCase { "ProgramChangesIntoUserPresetsAppliedBetweenBlocks", applyProgramChange, true, false, true, true },
    BlockCase { "ProgramChangesIntoUserPresetsRepublishedBetweenBlocks", applyProgramChangeAndRepublish, true, false, true, true }),
    [] (const auto& info) { return std::string (info.param.name); });
}
