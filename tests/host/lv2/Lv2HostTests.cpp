#include "FactoryPresets.h"
#include "HostedTreadmoor.h"
#include "ParameterIDs.h"

#include <cmath>
#include <cstring>
#include <map>

// The LV2 bundle loaded through JUCE's LV2 hosting, as an LV2 host runs it, and beside it the VST3: the
// same sound for the same settings, the same state block travelling between them, and MIDI heard at the
// sample it arrives.
namespace
{
class HostedLv2 : public HostedTreadmoor
{
protected:
    static constexpr int largestBlock = 4096;

    juce::File bundle() const override { return juce::File (TREADMOOR_LV2_BUNDLE); }

    static std::unique_ptr<juce::AudioPluginInstance> loadPrepared (const juce::File& bundleToLoad)
    {
        juce::String error;
        auto instance = TreadmoorHost::loadPlugin (bundleToLoad, sampleRate, largestBlock, error);
        EXPECT_NE (instance, nullptr) << error;

        if (instance == nullptr || ! TreadmoorHost::setChannelCount (*instance, 2))
            return {};

        instance->prepareToPlay (sampleRate, largestBlock);
        return instance;
    }

    std::unique_ptr<juce::AudioPluginInstance> loadLv2() const { return loadPrepared (bundle()); }

    // An LV2 host learns of the plug-in's own parameter changes from what its blocks send back, so it
    // processes blocks while the message loop runs, until the condition holds (for as long as a loaded
    // machine needs); true when it did.
    bool processUntil (const std::function<bool()>& condition) const
    {
        return runMessageLoopUntil ([&] { processDc(); return condition(); }, 10000);
    }
    static std::unique_ptr<juce::AudioPluginInstance> loadVst3() { return loadPrepared (juce::File (TREADMOOR_VST3_BUNDLE)); }

    // A 440 Hz sine on the left and a slower one on the right, in blocks of the given size, each MIDI
    // event handed over in its block at its own sample. Returns both channels one after the other.
    static std::vector<float> render (juce::AudioPluginInstance& instance, int numSamples, int block,
                                      const juce::MidiBuffer& midi = {})
    {
        juce::AudioBuffer<float> audio (2, numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = (double) i / sampleRate;
            audio.setSample (0, i, (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * t)));
            audio.setSample (1, i, (float) (0.25 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * t)));
        }

        for (int start = 0; start < numSamples; start += block)
        {
            const auto length = std::min (block, numSamples - start);
            juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), 2, start, length);
            juce::MidiBuffer blockMidi;

            for (const auto event : midi)
                if (event.samplePosition >= start && event.samplePosition < start + length)
                    blockMidi.addEvent (event.getMessage(), event.samplePosition - start);

            instance.processBlock (view, blockMidi);
        }

        std::vector<float> samples (audio.getReadPointer (0), audio.getReadPointer (0) + numSamples);
        samples.insert (samples.end(), audio.getReadPointer (1), audio.getReadPointer (1) + numSamples);
        return samples;
    }

    static bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
    {
        return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
    }

    // Settings far from the defaults, with Direct MIDI following CC 11 on channel 3 over a calibrated range.
    static void applyProjectSettings (juce::XmlElement& tree)
    {
        const std::pair<const char*, double> values[] {
            { ParameterIDs::pedal, 0.37 }, { ParameterIDs::heelDb, -30.0 }, { ParameterIDs::toeDb, 6.0 }, { ParameterIDs::curveTaper, 0.5 }, { ParameterIDs::curveFocus, -0.3 }, { ParameterIDs::invert, 1.0 },
        };

        for (const auto& [id, value] : values)
            TreadmoorHost::findParameterState (tree, id)->setAttribute ("value", value);

        assignPedalController (tree);
        tree.getChildByName ("DIRECT_MIDI")->setAttribute ("low", 3);
        tree.getChildByName ("DIRECT_MIDI")->setAttribute ("high", 124);
    }

    // What a restore tells the host of.
    static constexpr const char* reportedParameterIds[] { ParameterIDs::pedal, ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus, ParameterIDs::invert, ParameterIDs::directMidiEnable };

    static void assignPedalController (juce::XmlElement& tree)
    {
        auto* directMidi = tree.getChildByName ("DIRECT_MIDI");
        directMidi->setAttribute ("enabled", 1);
        directMidi->setAttribute ("cc", 11);
        directMidi->setAttribute ("channel", 3);
    }

    // A prepared instance of the bundle with the project's settings restored, or null.
    static std::unique_ptr<juce::AudioPluginInstance> loadProject (const juce::File& bundleToLoad)
    {
        auto instance = loadPrepared (bundleToLoad);
        const auto settings = instance != nullptr ? TreadmoorHost::readPluginState (*instance) : nullptr;

        if (settings == nullptr)
            return {};

        applyProjectSettings (*settings);
        return TreadmoorHost::writePluginState (*instance, *settings) ? std::move (instance) : nullptr;
    }

    static juce::MidiBuffer pedalMoves()
    {
        juce::MidiBuffer midi;
        const std::pair<int, int> moves[] { { 100, 20 }, { 3000, 127 }, { 4095, 0 }, { 4096, 90 }, { 9000, 64 } };

        for (const auto& [at, value] : moves)
            midi.addEvent (juce::MidiMessage::controllerEvent (3, 11, value), at);

        midi.addEvent (juce::MidiMessage::controllerEvent (4, 11, 5), 200);  // another channel: ignored
        return midi;
    }
};

struct GainCase
{
    const char* description;
    std::vector<std::pair<const char*, float>> normalisedValues;
    float expectedGain;
};

TEST_F (HostedLv2, SettlesOnTheGainAtHeelToeAndHalfTravel)
{
    const GainCase cases[] {
        { "heel at the floor",                { { ParameterIDs::pedal, 0.0f } },                        0.0f },
        { "half travel, default curve",       { { ParameterIDs::pedal, 0.5f } },                        0.5f },
        { "toe",                              { { ParameterIDs::pedal, 1.0f } },                        1.0f },
        { "heel at -6 dB, pedal at the heel", { { ParameterIDs::pedal, 0.0f }, { ParameterIDs::heelDb, 0.9375f } }, 0.501187f },
        { "reverse on, pedal at a quarter",   { { ParameterIDs::pedal, 0.25f }, { ParameterIDs::invert, 1.0f } },   0.75f },
    };

    for (const auto& gainCase : cases)
    {
        SCOPED_TRACE (gainCase.description);
        parameter (ParameterIDs::heelDb).setValue (0.0f);
        parameter (ParameterIDs::invert).setValue (0.0f);

        for (const auto& [id, value] : gainCase.normalisedValues)
            parameter (id).setValue (value);

        processDc (3 * rampSamples);
        const auto settled = processDc();

        for (int ch = 0; ch < settled.getNumChannels(); ++ch)
            EXPECT_FLOAT_EQ (settled.getSample (ch, blockSize - 1), gainCase.expectedGain) << "channel " << ch;
    }
}

TEST_F (HostedLv2, ShowsTheSevenParametersWithTheirNamesRangesAndDefaults)
{
    struct Expected
    {
        const char* id;
        const char* name;
        float defaultValue;  // normalised
    };

    const Expected expected[] {
        { ParameterIDs::pedal, "Position", 1.0f },          { ParameterIDs::heelDb, "Min", 0.0f },       { ParameterIDs::toeDb, "Max", 24.0f / 36.0f },
        { ParameterIDs::curveTaper, "Taper", 0.33f },       { ParameterIDs::curveFocus, "Focus", 0.67f }, { ParameterIDs::invert, "Reverse", 0.0f },
        { ParameterIDs::directMidiEnable, "Direct MIDI", 0.0f },
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.id);
        auto& p = parameter (e.id);
        EXPECT_EQ (p.getName (64), e.name);
        EXPECT_NEAR (p.getDefaultValue(), e.defaultValue, 1.0e-6f);
        EXPECT_NEAR (p.getValue(), e.defaultValue, 1.0e-6f);
    }

    EXPECT_TRUE (parameter (ParameterIDs::invert).isBoolean());
    EXPECT_TRUE (parameter (ParameterIDs::directMidiEnable).isBoolean());
    EXPECT_EQ (plugin->getName(), "Treadmoor");
    EXPECT_EQ (plugin->getPluginDescription().manufacturerName, "Brackenfold");
    // An LV2 version has a minor and a micro number only (a new major version is a new URI): 1.0.9 is 0.9.
    EXPECT_EQ (plugin->getPluginDescription().version, "0.9");
    EXPECT_TRUE (plugin->acceptsMidi());

    // LV2 ports are fixed: JUCE's wrapper declares the stereo layout, and a mono host feeds both inputs.
    EXPECT_TRUE (TreadmoorHost::setChannelCount (*plugin, 2));
    EXPECT_FALSE (TreadmoorHost::setChannelCount (*plugin, 1));
}

// The bundle's ten presets, which JUCE's hosting offers as its programs, by name.
TEST_F (HostedLv2, HostListsTheTenFactoryPresetsByName)
{
    juce::StringArray expected, listed;

    for (const auto& preset : TreadmoorFactoryPresets::table)
        expected.add (preset.name);

    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        listed.add (plugin->getProgramName (i));

    expected.sort (false);
    listed.sort (false);
    EXPECT_EQ (listed, expected);
}

// A host preset sets the five values a factory preset holds, and leaves the pedal, the Direct MIDI
// assignment and its range as they were.
TEST_F (HostedLv2, HostPresetRestoresTheFirstFactoryPreset)
{
    int linear = 0;

    while (linear < plugin->getNumPrograms() && plugin->getProgramName (linear) != "Linear")
        ++linear;

    ASSERT_LT (linear, plugin->getNumPrograms());

    editState (applyProjectSettings);
    ASSERT_TRUE (processUntil ([this] { return parameter (ParameterIDs::invert).getValue() > 0.5f; }));
    const auto pedal = parameter (ParameterIDs::pedal).getValue();

    plugin->setCurrentProgram (linear);
    EXPECT_TRUE (processUntil ([this] { return parameter (ParameterIDs::invert).getValue() < 0.5f; }));

    // Linear: heel -96 dB, toe 0 dB, taper -0.34 and focus 0.34, not reversed; normalised as the host holds them.
    const std::pair<const char*, float> linearValues[] {
        { ParameterIDs::heelDb, 0.0f }, { ParameterIDs::toeDb, 24.0f / 36.0f }, { ParameterIDs::curveTaper, 0.33f }, { ParameterIDs::curveFocus, 0.67f }, { ParameterIDs::invert, 0.0f },
    };

    for (const auto& [id, expected] : linearValues)
        EXPECT_NEAR (parameter (id).getValue(), expected, 1.0e-6f) << id;

    EXPECT_FLOAT_EQ (parameter (ParameterIDs::pedal).getValue(), pedal);
    const auto tree = TreadmoorHost::readPluginState (*plugin);
    ASSERT_NE (tree, nullptr);
    const auto* directMidi = tree->getChildByName ("DIRECT_MIDI");
    ASSERT_NE (directMidi, nullptr);
    EXPECT_EQ (directMidi->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<DIRECT_MIDI enabled=\"1\" cc=\"11\" channel=\"3\" low=\"3\" high=\"124\"/>");
}

TEST_F (HostedLv2, StateTravelsBetweenInstancesAndFormatsWithTheSameSound)
{
    auto lv2 = loadProject (bundle());
    auto vst3 = loadVst3();
    ASSERT_NE (lv2, nullptr);
    ASSERT_NE (vst3, nullptr);

    // The LV2 host's own state, handed to a fresh LV2 instance as a project reopened.
    juce::MemoryBlock lv2HostState;
    lv2->getStateInformation (lv2HostState);

    auto reopened = loadLv2();
    ASSERT_NE (reopened, nullptr);
    reopened->setStateInformation (lv2HostState.getData(), (int) lv2HostState.getSize());

    // The plug-in's block carried from the LV2 into the VST3, and from that VST3 into another LV2.
    const auto lv2Block = TreadmoorHost::readPluginState (*lv2);
    ASSERT_NE (lv2Block, nullptr);
    ASSERT_TRUE (TreadmoorHost::writePluginState (*vst3, *lv2Block));

    auto fromVst3 = loadLv2();
    ASSERT_NE (fromVst3, nullptr);
    const auto vst3Block = TreadmoorHost::readPluginState (*vst3);
    ASSERT_NE (vst3Block, nullptr);
    ASSERT_TRUE (TreadmoorHost::writePluginState (*fromVst3, *vst3Block));

    // The host learns the restored values from the blocks (the pedal's moves by MIDI wait for a timer).
    TreadmoorHost::catchUpWithPlugin (*lv2);
    std::map<juce::String, float> projectValues;

    for (const auto* id : reportedParameterIds)
        projectValues[id] = TreadmoorHost::findParameter (*lv2, id)->getValue();

    EXPECT_NEAR (projectValues[ParameterIDs::pedal], 0.37f, 1.0e-6f);
    EXPECT_FLOAT_EQ (projectValues[ParameterIDs::invert], 1.0f);
    EXPECT_FLOAT_EQ (projectValues[ParameterIDs::directMidiEnable], 1.0f);
    const auto reference = render (*lv2, 9600, 480, pedalMoves());
    EXPECT_NEAR (TreadmoorHost::findParameter (*lv2, ParameterIDs::pedal)->getValue(), 0.37f, 1.0e-6f);
    const std::pair<const char*, juce::AudioPluginInstance*> restored[] {
        { "LV2 to LV2", reopened.get() }, { "LV2 to VST3", vst3.get() }, { "VST3 to LV2", fromVst3.get() },
    };

    for (const auto& [description, instance] : restored)
    {
        SCOPED_TRACE (description);
        const auto tree = TreadmoorHost::readPluginState (*instance);
        ASSERT_NE (tree, nullptr);
        EXPECT_EQ (tree->toString(), lv2Block->toString());

        // What the host shows of the restored instance, before it plays: the project's values.
        TreadmoorHost::catchUpWithPlugin (*instance);

        for (const auto* id : reportedParameterIds)
            EXPECT_NEAR (TreadmoorHost::findParameter (*instance, id)->getValue(), projectValues.at (id), 1.0e-6f) << id;

        EXPECT_TRUE (sameBits (render (*instance, 9600, 480, pedalMoves()), reference));
    }
}

// A restored state whose Direct MIDI record is on beside a "directMidiEnable" of 0 tells the host that
// Direct MIDI is on, as it tells it of the other restored values.
TEST_F (HostedLv2, AfterARestoreTheHostSeesDirectMidiOn)
{
    editState (applyProjectSettings);
    EXPECT_TRUE (processUntil ([this] { return parameter (ParameterIDs::directMidiEnable).getValue() > 0.5f; }))
        << "the host sees Direct MIDI " << parameter (ParameterIDs::directMidiEnable).getValue();
}

// The DIRECT_MIDI record decides the switch, whatever the stored "Direct MIDI" parameter says; a host that
// showed the switch on before the restore shows the one in force after it, in either format. Each restore
// also moves the pedal, which the host learns in the same report, so an older value cannot pass for it.
TEST_F (HostedLv2, AfterARestoreOverTheSwitchOnTheHostSeesTheSwitchInForce)
{
    struct SwitchCase
    {
        const char* description;
        double storedParameter;
        int controller;  // -1: the record assigns nothing, so the switch is off
        float expected;
    };

    const SwitchCase cases[] {
        { "record on, parameter stored off",   0.0, 11, 1.0f },
        { "record unassigned, parameter on",   1.0, -1, 0.0f },
        { "record unassigned, parameter off",  0.0, -1, 0.0f },
    };

    auto vst3 = loadVst3();
    ASSERT_NE (vst3, nullptr);

    for (auto* instance : { plugin.get(), vst3.get() })
    {
        SCOPED_TRACE (instance->getPluginDescription().pluginFormatName);
        auto& enable = *TreadmoorHost::findParameter (*instance, ParameterIDs::directMidiEnable);
        auto& pedal = *TreadmoorHost::findParameter (*instance, ParameterIDs::pedal);

        const auto restore = [instance] (double storedParameter, int controller, double pedalPosition)
        {
            const auto tree = TreadmoorHost::readPluginState (*instance);
            ASSERT_NE (tree, nullptr);
            TreadmoorHost::findParameterState (*tree, ParameterIDs::directMidiEnable)->setAttribute ("value", storedParameter);
            TreadmoorHost::findParameterState (*tree, ParameterIDs::pedal)->setAttribute ("value", pedalPosition);
            assignPedalController (*tree);
            tree->getChildByName ("DIRECT_MIDI")->setAttribute ("cc", controller);
            ASSERT_TRUE (TreadmoorHost::writePluginState (*instance, *tree));
        };

        // Blocks and the message loop carry what the plug-in reports, for as long as a loaded machine needs.
        const auto hostSees = [instance, &enable, &pedal] (float expected, double pedalPosition)
        {
            return runMessageLoopUntil ([&]
            {
                juce::AudioBuffer<float> audio (2, blockSize);
                audio.clear();
                juce::MidiBuffer midi;
                instance->processBlock (audio, midi);
                return std::abs (pedal.getValue() - pedalPosition) < 1.0e-4 && juce::exactlyEqual (enable.getValue(), expected);
            }, 10000);
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.description);
            restore (1.0, 11, 0.25);
            ASSERT_TRUE (hostSees (1.0f, 0.25)) << "before: the host sees Direct MIDI " << enable.getValue();

            restore (c.storedParameter, c.controller, 0.75);
            EXPECT_TRUE (hostSees (c.expected, 0.75)) << "the host sees Direct MIDI " << enable.getValue();
        }
    }
}

TEST_F (HostedLv2, SameSettingsGiveTheSameBitsAsTheVst3)
{
    auto lv2 = loadLv2();
    auto vst3 = loadVst3();
    ASSERT_NE (lv2, nullptr);
    ASSERT_NE (vst3, nullptr);

    for (auto* instance : { lv2.get(), vst3.get() })
        for (const auto& [id, value] : { std::pair { ParameterIDs::pedal, 0.62f }, { ParameterIDs::heelDb, 0.4f }, { ParameterIDs::toeDb, 0.8f }, { ParameterIDs::curveTaper, 0.2f } })
            TreadmoorHost::findParameter (*instance, id)->setValue (value);

    const auto lv2Output = render (*lv2, 9600, 256);
    EXPECT_TRUE (sameBits (lv2Output, render (*vst3, 9600, 256)));
    EXPECT_NE (lv2Output[100], 0.0f);
}

TEST_F (HostedLv2, DirectMidiMovesTheSoundAtTheControllersSample)
{
    editState ([] (juce::XmlElement& tree)
    {
        TreadmoorHost::findParameterState (tree, ParameterIDs::pedal)->setAttribute ("value", 0.2);
        assignPedalController (tree);
    });

    constexpr int at = 100;
    processDc (2 * rampSamples);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 11, 64), at);
    const auto moved = processDc (2 * rampSamples, midi);

    for (int i = 0; i < at; ++i)
        ASSERT_FLOAT_EQ (moved.getSample (0, i), 0.2f) << "sample " << i;

    EXPECT_GT (moved.getSample (0, at), 0.2f);
    EXPECT_LT (moved.getSample (0, at), 0.201f);  // the first step of the 20 ms ramp
    EXPECT_NEAR (moved.getSample (0, at + rampSamples - 1), 64.0f / 127.0f, 1.0e-4f);
    EXPECT_EQ (moved.getSample (1, 2 * rampSamples - 1), moved.getSample (0, at + rampSamples - 1));

    // The host learns the move once the plug-in's timer has run, from the next block.
    EXPECT_TRUE (processUntil ([this] { return std::abs (parameter (ParameterIDs::pedal).getValue() - 0.5039f) < 1.0e-4f; }))
        << "pedal is " << parameter (ParameterIDs::pedal).getValue();
}

// Program Change reaches the plug-in through the LV2 (VST3 hosts keep it to themselves): with the Learn
// menu's option on, it selects a preset at the message's sample, and the host then sees the preset's values.
TEST_F (HostedLv2, ProgramChangeSelectsAPresetAtItsSample)
{
    editState ([] (juce::XmlElement& tree)
    {
        TreadmoorHost::findParameterState (tree, ParameterIDs::pedal)->setAttribute ("value", 0.5);
        assignPedalController (tree);
        tree.getChildByName ("DIRECT_MIDI")->setAttribute ("programChange", 1);
    });

    constexpr int at = 100;
    const auto resting = processDc (2 * rampSamples).getSample (0, 2 * rampSamples - 1);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (3, 6), at);  // "Maximum Fast", taper -1
    const auto moved = processDc (2 * rampSamples, midi);

    for (int i = 0; i < at; ++i)
        ASSERT_EQ (moved.getSample (0, i), resting) << "sample " << i;

    EXPECT_LT (moved.getSample (0, at), resting);
    EXPECT_LT (moved.getSample (0, 2 * rampSamples - 1), 0.9f * resting);

    EXPECT_TRUE (processUntil ([this] { return parameter (ParameterIDs::curveTaper).getValue() < 1.0e-6f; }))
        << "the host sees the taper at " << parameter (ParameterIDs::curveTaper).getValue();
}

TEST_F (HostedLv2, SixtyFourAndFourThousandFrameBlocksRenderTheSameSamples)
{
    auto small = loadProject (bundle());
    auto large = loadProject (bundle());
    ASSERT_NE (small, nullptr);
    ASSERT_NE (large, nullptr);

    const auto inSmallBlocks = render (*small, 12288, 64, pedalMoves());
    const auto inLargeBlocks = render (*large, 12288, largestBlock, pedalMoves());

    ASSERT_EQ (inSmallBlocks.size(), inLargeBlocks.size());

    for (size_t i = 0; i < inSmallBlocks.size(); ++i)
        ASSERT_EQ (inSmallBlocks[i], inLargeBlocks[i]) << "sample " << i;

    EXPECT_NE (inSmallBlocks[2999], inSmallBlocks[3100]);  // the controller moved the level
}

// A state from a host that is not ours restores nothing and leaves the instance as it was.
TEST_F (HostedLv2, ForeignEmptyAndTruncatedStateRestoresNothing)
{
    editState (applyProjectSettings);
    const auto before = TreadmoorHost::readPluginState (*plugin)->toString();

    juce::MemoryBlock hostState;
    plugin->getStateInformation (hostState);
    const auto turtle = hostState.toString();
    const auto uri = plugin->getPluginDescription().fileOrIdentifier;
    ASSERT_TRUE (turtle.contains (uri + ":StateString")) << turtle;

    const auto withStream = [&] (const juce::MemoryBlock& stream)
    {
        const auto start = turtle.indexOfChar (turtle.indexOf (":StateString>"), '"') + 1;
        const auto end = turtle.indexOfChar (start, '"');
        return turtle.replaceSection (start, end - start, stream.toBase64Encoding());
    };

    const auto block = TreadmoorHost::readPluginStateBlock (*plugin);
    juce::MemoryBlock hugeLength (block);
    hugeLength[4] = (char) 0xff;
    hugeLength[5] = (char) 0xff;
    hugeLength[6] = (char) 0xff;
    hugeLength[7] = (char) 0x7f;

    const std::pair<const char*, juce::String> foreign[] {
        { "empty",                         {} },
        { "not Turtle",                    "VC2!\x04" },
        { "Turtle cut in half",            turtle.substring (0, turtle.length() / 2) },
        { "another plug-in's state",       turtle.replace (uri, "urn:example:another-plugin") },
        { "stream not base64",             turtle.replace (":StateString>", ":Other>") },
        { "empty stream",                  withStream ({}) },
        { "stream of another format",      withStream (juce::MemoryBlock ("<PARAMETERS/>", 13)) },
        { "block cut short",               withStream (juce::MemoryBlock (block.getData(), block.getSize() / 2)) },
        { "block claiming 2 GB",           withStream (hugeLength) },
    };

    for (const auto& [description, text] : foreign)
    {
        SCOPED_TRACE (description);
        plugin->setStateInformation (text.toRawUTF8(), (int) text.getNumBytesAsUTF8());

        const auto after = TreadmoorHost::readPluginState (*plugin);
        ASSERT_NE (after, nullptr);
        EXPECT_EQ (after->toString(), before);
        EXPECT_EQ (processDc().getNumSamples(), blockSize);
    }
}
}
