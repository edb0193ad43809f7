/*
 * Checks what getStateInformation writes. The block is the magic "VC2!", a little-endian length,
 * single-line UTF-8 XML, and a closing zero byte. The tests cover the default tree of a fresh
 * instance, and show that saving leaves the live tree untouched and fully replaces the
 * destination. They also check that a block restores without notifying the host and round-trips
 * byte for byte into a new instance.
 */
#include "MidiEvents.h"
#include "ProcessorFixture.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <cstring>
#include <map>

namespace
{
class StateSaveTest : public ProcessorFixture
{
protected:
    // Drops the 8-byte header and the trailing zero byte, leaving only the XML text.
    static juce::String textOf (const juce::MemoryBlock& block)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }
};

TEST_F (StateSaveTest, BlockIsMagicLengthSingleLineXmlAndZero)
{
    const auto block = save();
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    // At least 10 bytes, so some text lies between the header and the terminator.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    // The length counts the text only: the total size minus 8 header bytes and the 1 zero byte.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = textOf (block);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS ")) << text;
    // The XML must be on one line, with no carriage return or line feed anywhere.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_EQ (text.getNumBytesAsUTF8(), block.getSize() - 9);
}

TEST_F (StateSaveTest, FreshInstanceTreeHoldsDefaultsProgramZeroAndNoAssignment)
{
    const auto xml = juce::parseXML (textOf (save()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMETERS");

    const juce::StringArray rootProperties { "curveModelVersion", "currentProgram", "lastSelectedFactoryPreset", "userPresetName" };
    const juce::StringArray rootValues { "2", "0", "0", "" };
    // Exactly these four root attributes, in this order; any extra one fails the count.
    ASSERT_EQ (xml->getNumAttributes(), rootProperties.size());

    for (int i = 0; i < rootProperties.size(); ++i)
    {
        EXPECT_EQ (xml->getAttributeName (i), rootProperties[i]);
        EXPECT_EQ (xml->getAttributeValue (i), rootValues[i]) << rootProperties[i];
    }

    // One PARAM child per parameter, in the parameters' own order, whatever order the live tree keeps.
    const juce::StringArray expectedIds { ParameterIDs::pedal, ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus, ParameterIDs::invert, ParameterIDs::directMidiEnable };
    const double expectedValues[] { 1.0, -96.0, 0.0, -0.34, 0.34, 0.0, 0.0 };
    juce::StringArray ids;

    for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
    {
        ids.add (param->getStringAttribute ("id"));

        // The index guard stops an unexpected extra PARAM from reading past expectedValues. Such a
        // PARAM is still reported by the id list comparison below.
        if (ids.size() <= expectedIds.size())
            EXPECT_NEAR (param->getDoubleAttribute ("value"), expectedValues[ids.size() - 1], 1.0e-6) << ids.joinIntoString (",");
    }

    EXPECT_EQ (ids, expectedIds);

    // Seven PARAM children plus DIRECT_MIDI, which must come last.
    ASSERT_EQ (xml->getNumChildElements(), 8);

    const auto* directMidi = xml->getChildElement (7);
    EXPECT_EQ (directMidi->getTagName(), "DIRECT_MIDI");
    EXPECT_EQ (directMidi->getStringAttribute ("enabled"), "0");
    EXPECT_EQ (directMidi->getStringAttribute ("cc"), "-1");
    EXPECT_EQ (directMidi->getStringAttribute ("channel"), "0");
}

TEST_F (StateSaveTest, SavingWritesIntoACopyAndReplacesTheDestination)
{
    // Pre-filled with 4096 bytes of 0x5a. Matching a plain save proves that no old byte or old
    // size survives.
    juce::MemoryBlock block (4096);
    block.fillWith (0x5a);
    processor.getStateInformation (block);

    EXPECT_EQ (block, save());
    // The version and the DIRECT_MIDI child appear only in the saved copy; the live tree stays
    // without them.
    EXPECT_FALSE (processor.getValueTreeState().state.hasProperty ("curveModelVersion"));
    EXPECT_FALSE (processor.getValueTreeState().state.getChildWithName ("DIRECT_MIDI").isValid());
}

TEST_F (StateSaveTest, FreshInstanceRestoresItsOwnStateWithoutTellingTheHost)
{
    restore (save());

    // Restoring its own defaults sends the host neither a change notice nor any parameter event.
    EXPECT_EQ (host.changeNotices, 0);
    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_EQ (processor.getPrograms().status().current, 0);
    EXPECT_EQ (processor.getPrograms().status().lastFactoryPreset, 0);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::heelDb), -96.0f);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::toeDb), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::curveTaper), -0.34f);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::curveFocus), 0.34f);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::invert), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::directMidiEnable), 0.0f);
}

TEST_F (StateSaveTest, EditedInstanceRoundTripsIntoANewOneByteForByte)
{
    // Choosing program 5 and then editing parameters is expected to leave the new instance with
    // current -1 and lastFactoryPreset 5.
    processor.setCurrentProgram (5);
    setFromHost (ParameterIDs::invert, 1.0f);
    setFromHost (ParameterIDs::toeDb, -3.2f);
    processor.setPedalFromEditor (0.37f);
    // Learn catches controller 11 on channel 3 from the MIDI block, and flush is called before
    // saving. The new instance must show that assignment.
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    processMidi (MidiEvents::raw ({ MidiEvents::controller (3, 11, 47) }));
    processor.getDirectMidi().flush();
    const auto block = save();

    TreadmoorAudioProcessor other;
    other.setStateInformation (block.getData(), (int) block.getSize());

    for (auto* parameterToCompare : processor.getParameters())
        EXPECT_EQ (other.getParameters()[parameterToCompare->getParameterIndex()]->getValue(), parameterToCompare->getValue())
            << parameterToCompare->getName (32);

    EXPECT_EQ (other.getPrograms().status().current, -1);
    EXPECT_EQ (other.getPrograms().status().lastFactoryPreset, 5);
    EXPECT_EQ (other.getDirectMidi().status().controller, 11);
    EXPECT_EQ (other.getDirectMidi().status().channel, 3);
    EXPECT_TRUE (other.getDirectMidi().status().enabled);

    juce::MemoryBlock again;
    other.getStateInformation (again);
    // The new instance saves the same bytes it loaded.
    EXPECT_EQ (again, block);
}
}
