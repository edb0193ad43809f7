/*
 * Checks which state blocks a restore accepts. The fixture first puts the processor into a
 * noticeably edited state with a learn that has captured a controller. Each malformed block (wrong
 * magic, bad length fields, text that is not XML, a wrong root tag, broken references) must leave
 * every observed value as it was and send the host nothing. The remaining tests cover blocks that
 * are accepted in unusual shapes.
 */
#include "MidiEvents.h"
#include "ProcessorFixture.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <array>
#include <functional>

namespace
{
// Everything a restore may touch, to prove that a rejected block touches none of it.
struct Observable
{
    // Normalised values indexed by getParameterIndex, sized for the seven parameters a fresh save
    // lists.
    std::array<float, 7> parameterValues;
    Programs::Status programs;
    DirectMidi::Status directMidi;
    bool learnedControllerPending;
    juce::int64 hostControlHoldoffUntilMs;

    bool operator== (const Observable&) const = default;
};

// Overwrites bytes 4 to 7, the length field after the four-byte magic. It is stored little-endian
// whatever the machine's byte order.
juce::MemoryBlock withLengthField (juce::MemoryBlock block, juce::uint32 length)
{
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (length);
    block.copyFrom (&littleEndian, 4, 4);
    return block;
}

juce::ValueTree withType (const juce::ValueTree& tree, const juce::Identifier& type)
{
    // A ValueTree's type cannot be changed in place, so a new tree of the given type takes over
    // all properties and children.
    juce::ValueTree renamed (type);
    renamed.copyPropertiesAndChildrenFrom (tree, nullptr);
    return renamed;
}

juce::MemoryBlock valid()
{
    return TreadmoorStateBlocks::wrap (TreadmoorStateBlocks::current());
}

// Edits a copy of the current-form tree and wraps it, so a block differs from a valid one only by
// that edit.
juce::MemoryBlock withTree (const std::function<void (juce::ValueTree&)>& edit)
{
    auto tree = TreadmoorStateBlocks::current();
    edit (tree);
    return TreadmoorStateBlocks::wrap (tree);
}

class StateLoadTest : public ProcessorFixture
{
protected:
    // A restored user preset, edited levels and a learn that has caught a controller: a state that
    // a wrongly accepted block would visibly disturb.
    StateLoadTest()
    {
        restore (withTree ([] (auto& tree)
        {
            tree.setProperty ("userPresetName", "Evening Swell", nullptr);
            TreadmoorStateBlocks::setParameter (tree, ParameterIDs::toeDb, -6.0);
            TreadmoorStateBlocks::setParameter (tree, ParameterIDs::pedal, 0.4);
            tree.getChildWithName ("DIRECT_MIDI").setProperty ("cc", -1, nullptr).setProperty ("channel", 5, nullptr);
        }));
        // The learn then catches controller 7 on channel 2. That leaves learnedController pending,
        // which a wrongly accepted block would clear.
        DirectMidiControls::clickLearn (processor.getDirectMidi());
        processMidi (MidiEvents::raw ({ MidiEvents::controller (2, 7, 90) }));
        // Forgets the setup's notifications, so each test counts only what its own restore causes.
        host.clear();
    }

    Observable observe()
    {
        Observable o {};

        // Normalised values are recorded, so even a change too small to survive conversion to real
        // units is detected.
        for (auto* p : processor.getParameters())
            o.parameterValues[(size_t) p->getParameterIndex()] = p->getValue();

        o.programs = processor.getPrograms().status();
        o.directMidi = processor.getDirectMidi().status();
        o.learnedControllerPending = processor.getDirectMidi().pending().learnedController;
        o.hostControlHoldoffUntilMs = processor.getHostControl().getHeldOffUntil();
        return o;
    }
};

struct RejectedCase
{
    const char* name;
    std::function<juce::MemoryBlock()> block;
};

class RejectedStateBlock : public StateLoadTest,
                           public testing::WithParamInterface<RejectedCase> {};

TEST_P (RejectedStateBlock, ChangesNothingAndTellsNobody)
{
    // Guards the premise: without a pending capture, the test could not see a rejected block
    // ending the learn.
    ASSERT_TRUE (processor.getDirectMidi().pending().learnedController);
    const auto before = observe();

    restore (GetParam().block());

    EXPECT_TRUE (observe() == before);
    EXPECT_EQ (host.changeNotices, 0);
    EXPECT_TRUE (host.parameterEvents.empty());
}

// 0xffffffff and 0x80000000 are -1 and the most negative value when read as a signed 32-bit int.
// 60 ends the text partway through the XML.
INSTANTIATE_TEST_SUITE_P (StateLoad, RejectedStateBlock, testing::Values (
    RejectedCase { "Empty", [] { return juce::MemoryBlock(); } },
    RejectedCase { "HeaderOnly", [] { return juce::MemoryBlock (valid().getData(), 8); } },
    RejectedCase { "OtherMagic", []
    {
        auto block = valid();
        // Keeps the layout but replaces the four-byte magic, so only the magic check can reject
        // it.
        block.copyFrom ("VC1!", 0, 4);
        return block;
    } },
    RejectedCase { "PlainXmlWithoutHeader", []
    {
        const auto text = TreadmoorStateBlocks::current().toXmlString();
        return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    } },
    RejectedCase { "ZeroLength", [] { return withLengthField (valid(), 0); } },
    RejectedCase { "NegativeLength", [] { return withLengthField (valid(), 0xffffffffu); } },
    RejectedCase { "MostNegativeLength", [] { return withLengthField (valid(), 0x80000000u); } },
    RejectedCase { "LengthCutsTheXmlShort", [] { return withLengthField (valid(), 60); } },
    RejectedCase { "NotXml", [] { return TreadmoorStateBlocks::wrap (juce::String ("pedal=0.5")); } },
    RejectedCase { "UnclosedXml", [] { return TreadmoorStateBlocks::wrap (juce::String ("<PARAMETERS><PARAM id=\"pedal\" value=\"0.5\"/>")); } },
    RejectedCase { "OtherRootTag", [] { return TreadmoorStateBlocks::wrap (withType (TreadmoorStateBlocks::current(), "STATE")); } },
    RejectedCase { "SimilarRootTag", [] { return TreadmoorStateBlocks::wrap (juce::String ("<PARAMETERS_V2 currentProgram=\"3\"/>")); } },
    // JUCE's parser would read on past the end of the text after this reference.
    RejectedCase { "ReferenceCutShortAtTheEnd", [] { return TreadmoorStateBlocks::wrap (juce::String ("<PARAMETERS>&#x14")); } },
    RejectedCase { "UnclosedReference", [] { return TreadmoorStateBlocks::wrap (juce::String ("<PARAMETERS userPresetName=\"a &amp b\"/>")); } }),
    [] (const auto& info) { return std::string (info.param.name); });

// A length field four times the block size is accepted. The text is read up to the end of the
// block, and the tree loads normally.
TEST_F (StateLoadTest, LengthBeyondTheBlockReadsTheTextToItsEnd)
{
    auto block = withTree ([] (auto& tree) { TreadmoorStateBlocks::setParameter (tree, ParameterIDs::pedal, 0.65); });
    restore (withLengthField (block, (juce::uint32) block.getSize() * 4));

    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 0.65f);
    EXPECT_EQ (processor.getPrograms().status().current, 3);
}

// The text goes through a check of its references before the parser sees it: every reference JUCE's writer
// makes must pass it.
TEST_F (StateLoadTest, AUserPresetNameWithMarkupCharactersComesBackAsItWas)
{
    // The name holds &, <, >, both kinds of quote, a tab, a newline and non-ASCII UTF-8, so every
    // escape the writer produces must be read back.
    const juce::String name { juce::CharPointer_UTF8 ("Rock & Roll <\"live\"> 'B'\ttake\n2 \xc3\xa9t\xc3\xa9") };
    processor.getPrograms().setUserPresetName (name);
    const auto block = save();

    // Cleared first, so the check passes only if the restore brings the name back.
    processor.getPrograms().setUserPresetName (juce::String());
    restore (block);

    EXPECT_EQ (processor.getPrograms().status().userPresetName, name);
}

TEST_F (StateLoadTest, LowerCaseRootTagIsAccepted)
{
    // The root tag is matched without regard to case. All values then come from the current tree:
    // pedal 0.25, taper 1.0, program 3 and controller 11.
    restore (withType (TreadmoorStateBlocks::current(), "parameters"));

    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 0.25f);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::curveTaper), 1.0f);
    EXPECT_EQ (processor.getPrograms().status().current, 3);
    EXPECT_EQ (processor.getDirectMidi().status().controller, 11);
}

TEST_F (StateLoadTest, AcceptedBlockEndsTheLearnWithoutAssigningTheCapture)
{
    // An accepted block ends the fixture's learn without assigning the captured controller 7. The
    // block's cc of -1 leaves it unassigned, and the channel, 3, comes from the block.
    restore (withTree ([] (auto& tree) { tree.getChildWithName ("DIRECT_MIDI").setProperty ("cc", -1, nullptr); }));
    processor.getDirectMidi().flush();

    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    EXPECT_FALSE (processor.getDirectMidi().pending().learnedController);
    EXPECT_EQ (processor.getDirectMidi().status().controller, -1);
    EXPECT_EQ (processor.getDirectMidi().status().channel, 3);
    EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: Unassigned");
}
}

TEST_F (StateLoadTest, NaNValuesRestoreAsTheLowerBoundAndInfinitiesAreClamped)
{
    restore (withTree ([] (auto& tree)
    {
        // The values are written as text, so non-finite numbers reach the parser as "nan", "inf"
        // and "-inf".
        for (auto [id, text] : { std::pair { ParameterIDs::pedal, "nan" }, { ParameterIDs::heelDb, "NaN" }, { ParameterIDs::toeDb, "inf" }, { ParameterIDs::curveFocus, "-inf" } })
            tree.getChildWithProperty ("id", id).setProperty ("value", text, nullptr);
    }));

    // NaN gives the lower bound of each range: 0 for pedal and -96 dB for heel. +inf clamps to
    // toe's top (12), and -inf clamps to focus's bottom (-1).
    EXPECT_EQ (valueOf (ParameterIDs::pedal), 0.0f);
    EXPECT_EQ (valueOf (ParameterIDs::heelDb), -96.0f);
    EXPECT_EQ (valueOf (ParameterIDs::toeDb), 12.0f);
    EXPECT_EQ (valueOf (ParameterIDs::curveFocus), -1.0f);

    for (auto* parameter : processor.getParameters())
        EXPECT_FALSE (std::isnan (parameter->getValue())) << parameter->getName (32);
}
