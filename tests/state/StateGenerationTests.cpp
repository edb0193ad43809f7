/*
 * Restores every stored state block, one per generation of the format, and checks that saving
 * again produces the current form. That form has version-2 curve parameters, a DIRECT_MIDI child,
 * and none of the older curve or MIDI names. A fresh processor loading the result must then save
 * identical bytes. A second test checks that writeAll puts each block in its own .vc2 file with
 * the same bytes.
 */
#include "ProcessorFixture.h"
#include "ParameterIDs.h"

namespace
{
// Lets gtest show a block by its name in failure messages, instead of dumping its bytes.
void PrintTo (const TreadmoorStateBlocks::NamedBlock& block, std::ostream* stream) { *stream << block.name; }

class StateGeneration : public ProcessorFixture,
                        public testing::WithParamInterface<TreadmoorStateBlocks::NamedBlock> {};

bool hasParameter (const juce::XmlElement& root, const juce::String& id)
{
    return root.getChildByAttribute ("id", id) != nullptr;
}

TEST_P (StateGeneration, IsSavedAgainInTheCurrentForm)
{
    restore (GetParam().data);
    const auto resaved = save();

    // Skips the 8-byte header and the trailing zero byte to get just the XML text.
    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (resaved.getData()) + 8, (int) resaved.getSize() - 9));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("curveModelVersion"), 2);
    EXPECT_TRUE (hasParameter (*xml, ParameterIDs::curveTaper));
    EXPECT_TRUE (hasParameter (*xml, ParameterIDs::curveFocus));
    EXPECT_NE (xml->getChildByName ("DIRECT_MIDI"), nullptr);

    for (auto* olderName : { "curve", "curveShape", "midiCC", "midiChannel" })
    {
        EXPECT_FALSE (xml->hasAttribute (olderName)) << olderName;
        EXPECT_FALSE (hasParameter (*xml, olderName)) << olderName;
    }

    TreadmoorAudioProcessor other;
    other.setStateInformation (resaved.getData(), (int) resaved.getSize());
    juce::MemoryBlock again;
    other.getStateInformation (again);
    // Byte-for-byte equality shows that a second load-and-save changes nothing, so the current
    // form is stable.
    EXPECT_EQ (again, resaved);
}

INSTANTIATE_TEST_SUITE_P (StateRestore, StateGeneration, testing::ValuesIn (TreadmoorStateBlocks::all()),
                          [] (const auto& info) { return info.param.name.removeCharacters ("-").toStdString(); });

TEST (StateBlocks, AreWrittenOneFilePerBlock)
{
    // A fresh path under the temporary folder. The loop compares each file with its block, and the
    // whole directory is removed afterwards.
    const auto directory = juce::File::createTempFile ("state-blocks");
    ASSERT_TRUE (TreadmoorStateBlocks::writeAll (directory));

    for (const auto& block : TreadmoorStateBlocks::all())
    {
        juce::MemoryBlock written;
        EXPECT_TRUE (directory.getChildFile (block.name + ".vc2").loadFileAsData (written)) << block.name;
        EXPECT_EQ (written, block.data) << block.name;
    }

    EXPECT_TRUE (directory.deleteRecursively());
}
}
