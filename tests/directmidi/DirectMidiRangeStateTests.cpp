/*
 * Tests of how a calibrated pedal range is saved to and restored from the "DIRECT_MIDI" state
 * element. They round-trip blocks between processors, restore hand-built trees from
 * TreadmoorStateBlocks with chosen attributes, and migrate older layouts. Each time they check the
 * range that DirectMidi reports, the live tree's attributes and what the next save writes. A
 * stored range that is rejected leaves the full range, written as {} in the cases.
 */
#include "DirectMidiFixture.h"

// A calibrated pedal range in the saved state: two attributes of "DIRECT_MIDI", written only when the range
// is not the full one, and read back only when they can be a pedal's travel.
namespace
{
using Range = DirectMidiFixture::Range;

// The block restored into another instance, and what that instance saves in turn.
juce::MemoryBlock restoreAndSaveAgain (TreadmoorAudioProcessor& other, const juce::MemoryBlock& block)
{
    // A second save after the restore shows whether restoring dropped or changed anything; if the
    // blocks are equal, the restore kept everything a save writes.
    other.setStateInformation (block.getData(), (int) block.getSize());
    juce::MemoryBlock again;
    other.getStateInformation (again);
    return again;
}

class DirectMidiRangeState : public DirectMidiFixture
{
protected:
    juce::ValueTree treeWithDirectMidi (const juce::NamedValueSet& properties)
    {
        // The tree starts from the current layout, and only the listed attributes are overwritten
        // or added. With no properties, the element stays as current() has it: enabled, cc 11 and
        // channel 3, with no range.
        auto tree = TreadmoorStateBlocks::current();
        auto child = tree.getChildWithName ("DIRECT_MIDI");

        for (const auto& property : properties)
            child.setProperty (property.name, property.value, nullptr);

        return tree;
    }
};
} // namespace

TEST_F (DirectMidiRangeState, RoundTripsWithItsAssignment)
{
    restore (TreadmoorStateBlocks::current());
    // Assigning after the restore changes only the range, so the saved element gains low and high
    // after its existing attributes.
    processor.getDirectMidi().assign (11, 3, { 3, 124 });
    const auto block = save();

    EXPECT_EQ (directMidiElementOf (block), "<DIRECT_MIDI enabled=\"1\" cc=\"11\" channel=\"3\" low=\"3\" high=\"124\"/>");

    TreadmoorAudioProcessor restored;
    // A fresh processor restoring and saving gives back the same bytes, attribute order included.
    EXPECT_EQ (restoreAndSaveAgain (restored, block), block);
    EXPECT_EQ (restored.getDirectMidi().status().range, (Range { 3, 124 }));
    EXPECT_EQ ((std::pair { restored.getDirectMidi().status().controller, restored.getDirectMidi().status().channel }), (std::pair { 11, 3 }));
    EXPECT_TRUE (restored.getDirectMidi().status().enabled);
}

TEST_F (DirectMidiRangeState, FullRangeWritesTheStateAsBeforeRangesExisted)
{
    restore (TreadmoorStateBlocks::current());
    // The uncalibrated block is the reference: after calibrating, restoring and resetting, the
    // bytes must match it exactly, so the reset has to remove the attributes from the live tree as
    // well.
    const auto neverCalibrated = save();
    EXPECT_EQ (directMidiElementOf (neverCalibrated), "<DIRECT_MIDI enabled=\"1\" cc=\"11\" channel=\"3\"/>");

    // Calibrated, saved and restored, then reset: nothing of the range is left in the next save.
    processor.getDirectMidi().assign (11, 3, { 3, 124 });
    // Restoring the saved block puts low and high into the live tree, so the reset below has
    // attributes to remove.
    restore (save());
    ASSERT_FALSE (processor.getDirectMidi().status().range.isFull());
    processor.getDirectMidi().resetRange();
    EXPECT_EQ (save(), neverCalibrated);
}

struct StoredRangeCase
{
    const char* name;
    juce::NamedValueSet properties;
    Range expected;
};

void PrintTo (const StoredRangeCase& c, std::ostream* stream) { *stream << c.name; }

class StoredRange : public DirectMidiRangeState,
                    public testing::WithParamInterface<StoredRangeCase> {};

TEST_P (StoredRange, IsTakenOnlyWhenItCanBeAPedalsTravel)
{
    // Each case starts from a calibrated pedal, so that a range left over from before shows.
    processor.getDirectMidi().assign (11, 0, { 20, 90 });

    // The hand-built tree is restored over the earlier 20 to 90. A case expecting {} shows that a
    // rejected pair replaces that range rather than keeping it.
    restore (treeWithDirectMidi (GetParam().properties));

    EXPECT_EQ (processor.getDirectMidi().status().range, GetParam().expected);

    // The live tree holds the range as it was taken, and so does the next save.
    const auto child = processor.getValueTreeState().state.getChildWithName ("DIRECT_MIDI");
    // Both attributes are present exactly when the range taken is not full, so a rejected pair is
    // removed from the tree rather than kept as text.
    EXPECT_EQ (child.hasProperty ("low"), ! GetParam().expected.isFull());
    EXPECT_EQ (child.hasProperty ("high"), ! GetParam().expected.isFull());
    TreadmoorAudioProcessor reloaded;
    // A save reloaded into another processor must give the same range; WithSpaces, for instance,
    // comes back as 8 and 119 without its padding.
    restoreAndSaveAgain (reloaded, save());
    EXPECT_EQ (reloaded.getDirectMidi().status().range, GetParam().expected);
}

// A span under 32 is rejected: 10 to 42 (span 32) is taken, 10 to 41 (span 31) is not. A missing
// bound takes its end of 0 to 127, so OnlyLow with 3 gives 3 to 127. Any other text that is not a
// whole number apart from surrounding whitespace gives the full range, and so does an absent or
// out-of-range controller.
INSTANTIATE_TEST_SUITE_P (StateRestore, StoredRange, testing::Values (
    StoredRangeCase { "Calibrated", { { "low", "3" }, { "high", "124" } }, { 3, 124 } },
    StoredRangeCase { "WithSpaces", { { "low", " 8 " }, { "high", "119\t" } }, { 8, 119 } },
    StoredRangeCase { "NoneStored", {}, {} },
    StoredRangeCase { "OnlyLow", { { "low", "3" } }, { 3, 127 } },
    StoredRangeCase { "OnlyHigh", { { "high", "100" } }, { 0, 100 } },
    StoredRangeCase { "SpanOf32", { { "low", "10" }, { "high", "42" } }, { 10, 42 } },
    StoredRangeCase { "SpanOf31", { { "low", "10" }, { "high", "41" } }, {} },
    StoredRangeCase { "LowEqualsHigh", { { "low", "64" }, { "high", "64" } }, {} },
    StoredRangeCase { "LowAboveHigh", { { "low", "124" }, { "high", "3" } }, {} },
    StoredRangeCase { "NegativeLow", { { "low", "-1" }, { "high", "124" } }, {} },
    StoredRangeCase { "HighAbove127", { { "low", "3" }, { "high", "128" } }, {} },
    StoredRangeCase { "HugeHigh", { { "low", "3" }, { "high", "4294967299" } }, {} },
    StoredRangeCase { "Words", { { "low", "heel" }, { "high", "toe" } }, {} },
    StoredRangeCase { "NumberThenWord", { { "low", "3" }, { "high", "124abc" } }, {} },
    StoredRangeCase { "Fraction", { { "low", "3.5" }, { "high", "124" } }, {} },
    StoredRangeCase { "Exponent", { { "low", "3" }, { "high", "1e2" } }, {} },
    StoredRangeCase { "Empty", { { "low", "" }, { "high", "" } }, {} },
    StoredRangeCase { "DoubleMinus", { { "low", "--3" }, { "high", "124" } }, {} },
    StoredRangeCase { "NaN", { { "low", "nan" }, { "high", "124" } }, {} },
    StoredRangeCase { "WithoutAController", { { "cc", "-1" }, { "low", "3" }, { "high", "124" } }, {} },
    StoredRangeCase { "ControllerOutOfRange", { { "cc", "200" }, { "low", "3" }, { "high", "124" } }, {} }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (DirectMidiRangeState, OlderLayoutsMigrateAsBeforeAndBringTheFullRange)
{
    for (const auto& [name, tree] : { std::pair { "older Direct MIDI", TreadmoorStateBlocks::olderDirectMidi() },
                                      std::pair { "oldest", TreadmoorStateBlocks::oldest() } })
    {
        SCOPED_TRACE (name);
        // Each pass first calibrates the present assignment, keeping its channel, so that a range
        // surviving the migration would show.
        processor.getDirectMidi().assign (11, processor.getDirectMidi().status().channel, { 3, 124 });

        restore (tree);

        // Whatever came before, each older layout's own assignment, 63 on channel 2, replaces it.
        EXPECT_EQ (processor.getDirectMidi().status().controller, 63);
        EXPECT_EQ (processor.getDirectMidi().status().channel, 2);
        EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());
        EXPECT_FALSE (processor.getValueTreeState().state.getChildWithName ("DIRECT_MIDI").hasProperty ("low"));
    }
}
