/*
 * Runs treadmoor-render as a child process and checks its exit code, its printed report and the
 * WAV and state files it writes. RenderTool adds the VST3 bundle to a command unless told not to,
 * and writes constant-level WAV inputs and reads outputs back. RenderToolMidi builds on it with a
 * one-second mono DC input and a MIDI file made from recordedPedal; its render reads back the
 * output and keeps the printed text in lastOutput for checks after the call. Tests compare output
 * samples with gains worked out from the pedal position, check that rejected runs leave no output
 * file, and compare LV2 and VST3 renders bit for bit.
 */
#include "CommandLineToolTest.h"

#include <juce_audio_formats/juce_audio_formats.h>

// treadmoor-render run as a user runs it: a child process with arguments, an exit code and a message.
namespace
{
// Fixture shared by the plain render tests and, through RenderToolMidi, by the MIDI ones.
class RenderTool : public CommandLineToolTest
{
protected:
    // withBundle false leaves out the default VST3 bundle, so a test can give its own --plugin,
    // whether LV2 or missing.
    static ToolResult run (const juce::StringArray& arguments, bool withBundle = true)
    {
        juce::StringArray command { TREADMOOR_RENDER_TOOL };

        if (withBundle)
            command.addArray ({ "--plugin", TREADMOOR_VST3_BUNDLE });

        command.addArray (arguments);
        return runTool (command);
    }

    // Writes a WAV of the given channels, each holding the same constant.
    juce::File writeWav (const char* name, int numChannels, int numSamples, float level) const
    {
        const auto file = folder.getChildFile (name);
        std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::FileOutputStream> (file);
        // 44.1 kHz and 24 bits; the tests expect the tool to keep the input's rate in its output.
        const auto options = juce::AudioFormatWriterOptions().withSampleRate (44100.0).withNumChannels (numChannels)
                                                             .withBitsPerSample (24);
        auto writer = juce::WavAudioFormat().createWriterFor (stream, options);

        juce::AudioBuffer<float> audio (numChannels, numSamples);

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch), level, numSamples);

        // A writer that could not be made or could not write fails the test, but the file is still
        // returned.
        EXPECT_TRUE (writer != nullptr && writer->writeFromAudioSampleBuffer (audio, 0, numSamples));
        return file;
    }

    // If the file cannot be read, this returns an empty buffer and leaves sampleRate as it was, so
    // the caller's channel-count ASSERT fails instead of reading samples that are not there.
    static juce::AudioBuffer<float> readWav (const juce::File& file, double& sampleRate)
    {
        // The reader is told to delete the stream it is given, and release hands over the stream
        // without deleting it here.
        std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (file.createInputStream().release(), true));

        if (reader == nullptr)
            return {};

        // The whole file is read into one buffer.
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        sampleRate = reader->sampleRate;
        return audio;
    }
};

// Measures channel 0 only; the tests that use it do not look at the other channel.
float rms (const juce::AudioBuffer<float>& audio, int start, int length)
{
    return audio.getRMSLevel (0, start, length);
}

TEST_F (RenderTool, BuiltInSignalFollowsThePedalSweep)
{
    // The --pedal envelope is time:position pairs: heel at 0 s, toe at 2 s and heel again at 4 s.
    // With no --input the tool renders its built-in signal, here at 48 kHz in stereo.
    const auto result = run ({ "--seconds", "4", "--pedal", "0:0,2:1,4:0", "--output", path ("sweep.wav") });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    double sampleRate = 0.0;
    const auto audio = readWav (folder.getChildFile ("sweep.wav"), sampleRate);
    ASSERT_EQ (audio.getNumChannels(), 2);
    ASSERT_EQ (sampleRate, 48000.0);
    ASSERT_EQ (audio.getNumSamples(), 4 * 48000);

    // The built-in sine has an RMS of 0.5 / sqrt 2. With the default curve the gain is the pedal, which
    // goes in a straight line from a to b across each 100 ms window: its RMS there is sqrt ((a² + ab + b²) / 3).
    const auto window = 4800;
    const auto sineRms = 0.5 / std::sqrt (2.0);
    // Follows the same envelope: 1 s gives 0.5, 2 s gives 1 and 3 s gives 0.5 again.
    const auto pedalAt = [] (double seconds) { return seconds <= 2.0 ? seconds / 2.0 : (4.0 - seconds) / 2.0; };

    // Forty whole windows fit in the 192000 samples.
    for (int start = 0; start + window <= audio.getNumSamples(); start += window)
    {
        const auto a = pedalAt (start / sampleRate);
        const auto b = pedalAt ((start + window) / sampleRate);
        const auto expected = sineRms * std::sqrt ((a * a + a * b + b * b) / 3.0);
        EXPECT_NEAR (rms (audio, start, window), expected, 0.01 * sineRms) << "window at " << start / sampleRate << " s";
    }

    // A peak of 0.5 is 20 · log10 0.5 = -6.02 dBFS, and an RMS of 0.354 is -9.03 dBFS.
    EXPECT_TRUE (result.output.contains ("in:       peak -6.02 dBFS, RMS -9.03 dBFS")) << result.output;
    EXPECT_TRUE (result.output.contains ("out:      peak -6.0")) << result.output;
    // The RMS of a ramp from 0 to 1 is 1 / sqrt 3, which is -4.77 dB, so -9.03 - 4.77 gives
    // -13.80.
    EXPECT_TRUE (result.output.contains (", RMS -13.8")) << result.output;  // a triangle sweep: RMS / sqrt 3
}

struct SettingsCase
{
    const char* description;
    juce::StringArray arguments;
    // The factor the plug-in applies to the DC input. 0.501187 is 10^(-6/20), the gain of -6 dB,
    // and with Reverse on at pedal 0.25 the gain is 1 - 0.25 = 0.75.
    float expectedGain;
    const char* summary;  // a line or part of one that the tool prints
};

TEST_F (RenderTool, InputFileGoesThroughWithSettingsAndPresets)
{
    // Every case runs on the same DC input. With the default curve the gain is the pedal position
    // unless a level, Reverse or a preset changes it, and each case checks one line or phrase of
    // the report.
    const SettingsCase cases[] {
        { "heel at -6 dB, pedal at the heel",   { "--set", "heelDb=-6", "--set", "pedal=0" },          0.501187f, "Position 0 %, Min -6.0 dB," },
        { "no preset, defaults in force",       { "--set", "pedal=0.5" },                              0.5f,      "preset:   none chosen; in force: 0 Linear\n" },
        { "no preset, a level changed",         { "--set", "toeDb=-6", "--set", "pedal=1" },           0.501187f, "preset:   none chosen; in force: custom settings\n" },
        { "reverse on by name of the switch",   { "--set", "pedal=0.25", "--set", "invert=on" },       0.75f,     "Reverse On" },
        { "Maximum Swell at half travel",       { "--preset", "3", "--set", "pedal=0.5" },             0.6875f,   "preset:   3 Maximum Swell\n" },
        { "preset by name, then changed",       { "--preset", "maximum swell", "--set", "toeDb=-6" },  0.501187f, "preset:   3 Maximum Swell, changed by --set" },
        { "pedal held by a one-point envelope", { "--pedal", "0:0.5" },                               0.5f,      "pedal:    0 s: 0.5" },
        { "Direct MIDI switched on",            { "--set", "directMidiEnable=on" },                    1.0f,      "Direct MIDI On" },
    };

    // One second of mono DC at 0.5 and 44.1 kHz, shared by every case.
    const auto input = writeWav ("in.wav", 1, 44100, 0.5f);
    // The raw contents are kept so that the final check can show no case wrote to the input.
    const auto inputBefore = input.loadFileAsString();

    for (const auto& settingsCase : cases)
    {
        SCOPED_TRACE (settingsCase.description);

        auto arguments = settingsCase.arguments;
        // Every case writes to the same out.wav, which is read back before the next case
        // overwrites it.
        arguments.addArray ({ "--input", input.getFullPathName(), "--output", path ("out.wav") });
        const auto result = run (arguments);
        ASSERT_EQ (result.exitCode, 0) << result.output;

        double sampleRate = 0.0;
        const auto audio = readWav (folder.getChildFile ("out.wav"), sampleRate);
        ASSERT_EQ (audio.getNumChannels(), 1);
        EXPECT_EQ (sampleRate, 44100.0);
        ASSERT_EQ (audio.getNumSamples(), 44100);
        // The first and the last samples are both checked, so the gain must hold from the very
        // first sample to the end of the render.
        EXPECT_NEAR (audio.getSample (0, 0), 0.5f * settingsCase.expectedGain, 1.0e-5f);
        EXPECT_NEAR (audio.getSample (0, 44099), 0.5f * settingsCase.expectedGain, 1.0e-5f);
        EXPECT_TRUE (result.output.contains (settingsCase.summary)) << result.output;
        // None of these settings is out of range, so no case may print a warning.
        EXPECT_FALSE (result.output.contains ("warning")) << result.output;
    }

    EXPECT_EQ (input.loadFileAsString(), inputBefore);
}

TEST_F (RenderTool, SaysWhenThePluginHoldsAnotherValueThanAskedFor)
{
    // 20 dB is above what toeDb can hold.
    const auto result = run ({ "--seconds", "1", "--set", "toeDb=20", "--output", path ("loud.wav") });

    ASSERT_EQ (result.exitCode, 0) << result.output;
    // The tool keeps going and exits with 0, but it reports the value the plug-in really holds,
    // 12, and the summary shows that value too.
    EXPECT_TRUE (result.output.contains ("warning: toeDb 20 is outside its range or between its steps; in force: 12")) << result.output;
    EXPECT_TRUE (result.output.contains ("Max 12.0 dB")) << result.output;
}

struct RejectedCase
{
    const char* description;
    juce::StringArray arguments;
    // A juce::String, because the message for a damaged LV2 library is built from a path at run
    // time.
    juce::String message;
};

TEST_F (RenderTool, RejectsBadArgumentsAndFilesWithoutWriting)
{
    // A stereo input of 0.1 s, and a six-channel one that the tool must refuse.
    const auto input = writeWav ("in.wav", 2, 4410, 0.25f);
    const auto surround = writeWav ("surround.wav", 6, 4410, 0.25f);
    folder.getChildFile ("notes.wav").replaceWithText ("not audio");
    const auto inputBefore = input.loadFileAsString();
    const auto out = path ("out.wav");
    const auto in = input.getFullPathName();
    // A symbolic link to the input, so that one case can check the tool still spots the input when
    // it is reached through a link.
    const auto link = folder.getChildFile ("link.wav");
    ASSERT_TRUE (input.createSymbolicLink (link, true));

    // No valid case here names out.wav as anything but the output, and none may create it; the
    // exact error text is checked, but not the exact exit code.
    const RejectedCase cases[] {
        { "no output",                { "--seconds", "1" },                                   "no --output file given" },
        { "unknown option",           { "--output", out, "--loud", "1" },                     "unknown option --loud" },
        { "stray argument",           { "--output", out, "extra" },                           "unexpected argument \"extra\"" },
        { "option without value",     { "--output", out, "--pedal" },                         "--pedal needs a value" },
        { "repeated option",          { "--output", out, "--output", out },                   "--output given more than once" },
        { "pedal beyond the toe",     { "--output", out, "--pedal", "0:0,1:2" },              "outside 0 to 1" },
        { "pedal going back in time", { "--output", out, "--pedal", "2:0,1:1" },              "must not go backwards" },
        { "zero seconds",             { "--output", out, "--seconds", "0" },                  "--seconds must be" },
        { "seconds not a number",     { "--output", out, "--seconds", "4s" },                 "--seconds must be" },
        { "three channels",           { "--output", out, "--channels", "3" },                 "--channels must be 1 or 2" },
        { "sample rate too low",      { "--output", out, "--sample-rate", "100" },            "--sample-rate must be" },
        { "block of zero",            { "--output", out, "--block", "0" },                    "--block must be" },
        { "setting without value",    { "--output", out, "--set", "heelDb" },                 "--set wants ID=VALUE" },
        { "setting not a number",     { "--output", out, "--set", "heelDb=loud" },            "--set wants ID=VALUE" },
        { "pedal set and automated",  { "--output", out, "--set", "pedal=1", "--pedal", "0:0" }, "give one" },
        { "unknown parameter",        { "--output", out, "--set", "volume=1" },               "unknown parameter ID \"volume\"" },
        { "unknown preset",           { "--output", out, "--preset", "10" },                  "unknown preset \"10\"" },
        { "seconds with an input",    { "--output", out, "--input", in, "--seconds", "2" },   "--seconds is for the built-in signal" },
        { "missing input",            { "--output", out, "--input", path ("nope.wav") },      "no such file" },
        { "input is a folder",        { "--output", out, "--input", folder.getFullPathName() }, "it is a directory" },
        { "input is not audio",       { "--output", out, "--input", path ("notes.wav") },     "is not a WAV file" },
        { "input has six channels",   { "--output", out, "--input", surround.getFullPathName() }, "mono or stereo" },
        { "output is the input",      { "--output", in, "--input", in },                      "is the input file" },
        { "output links to the input", { "--output", link.getFullPathName(), "--input", in },  "is the input file" },
        { "output folder missing",    { "--output", path ("none/out.wav") },                  "does not exist" },
        { "output is a folder",       { "--output", folder.getFullPathName() },               "is a directory" },
    };

    for (const auto& rejected : cases)
    {
        SCOPED_TRACE (rejected.description);
        const auto result = run (rejected.arguments);

        // Only a failing exit code is required here;
        // RejectsBadAssignmentsAndUnusableMidiAndStateFiles checks exact codes.
        EXPECT_NE (result.exitCode, 0);
        EXPECT_TRUE (result.output.contains (rejected.message)) << result.output;
        // Checked after every case, because a later case could hide a file left by an earlier one.
        EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
    }

    // Passed with withBundle false, so the missing bundle is the only --plugin given.
    const auto missingBundle = run ({ "--output", out, "--plugin", path ("Nothing.vst3") }, false);
    EXPECT_NE (missingBundle.exitCode, 0);
    EXPECT_TRUE (missingBundle.output.contains ("no plug-in bundle at")) << missingBundle.output;

    EXPECT_EQ (input.loadFileAsString(), inputBefore);
}

// An expression pedal recorded as CC 11 on channel 3, with a controller on another channel and another
// controller among it that must change nothing. Times in seconds.
struct PedalEvent
{
    double seconds;
    int channel;
    int controller;
    int value;
};

// Only CC 11 on channel 3 moves the pedal under the assignment 11/3. The channel-4 event at 0.6 s
// and the CC 7 at 0.65 s must leave the output as it was. CC 11 events on channel 3 are at least
// 0.2 s apart.
const PedalEvent recordedPedal[] {
    { 0.1, 3, 11, 0 }, { 0.3, 3, 11, 40 }, { 0.5, 3, 11, 127 }, { 0.6, 4, 11, 0 }, { 0.65, 3, 7, 0 },
    { 0.7, 3, 11, 64 }, { 0.9, 3, 11, 100 },
};

class RenderToolMidi : public RenderTool
{
protected:
    static constexpr double rate = 44100.0;
    // The length of the ramp the tests expect after each pedal event before the output settles.
    static constexpr int rampSamples = 882;  // 20 ms at 44.1 kHz

    // A format 1 file at 120 beats per minute and 960 ticks per beat: 1920 ticks per second.
    juce::File writeMidiFile (const char* name) const
    {
        // The tempo sits on a track of its own and the pedal on another, as a format 1 file
        // allows.
        juce::MidiMessageSequence tempo, pedal;
        // 500000 µs per beat is 120 beats per minute.
        tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);

        for (const auto& event : recordedPedal)
            pedal.addEvent (juce::MidiMessage::controllerEvent (event.channel, event.controller, event.value), event.seconds * 1920.0);

        juce::MidiFile midiFile;
        midiFile.setTicksPerQuarterNote (960);
        midiFile.addTrack (tempo);
        midiFile.addTrack (pedal);

        const auto file = folder.getChildFile (name);
        juce::FileOutputStream stream (file);
        EXPECT_TRUE (stream.openedOk() && midiFile.writeTo (stream));
        return file;
    }

    // Expects the render to succeed, keeps its printed text in lastOutput for checks after the
    // call, and returns the output WAV as read back.
    juce::AudioBuffer<float> render (const juce::StringArray& extraArguments, const char* outputName)
    {
        auto arguments = extraArguments;
        arguments.addArray ({ "--input", input.getFullPathName(), "--output", path (outputName) });
        const auto result = run (arguments);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        lastOutput = result.output;

        double sampleRate = 0.0;
        return readWav (folder.getChildFile (outputName), sampleRate);
    }

    // The base SetUp runs first because folder is needed to write both files.
    void SetUp() override
    {
        RenderTool::SetUp();
        // 44100 samples at this rate is one second of mono DC at 0.5.
        input = writeWav ("in.wav", 1, (int) rate, 0.5f);
        midi = writeMidiFile ("pedal.mid");
    }

    juce::File input, midi;
    juce::String lastOutput;
};

// With DC at 0.5 in and the default curve, the output is half the pedal position.
TEST_F (RenderToolMidi, FollowsARecordedExpressionPedalAtEachEventsSampleWhateverTheBlockSize)
{
    // 11/3 is the CC/CHANNEL form: controller 11 on channel 3.
    const juce::StringArray played { "--midi", midi.getFullPathName(), "--direct-midi", "11/3" };
    auto smallBlocks = played, largeBlocks = played;
    smallBlocks.addArray ({ "--block", "64" });
    largeBlocks.addArray ({ "--block", "4096" });

    const auto small = render (smallBlocks, "small.wav");
    // All seven events are counted, including the two that the assignment ignores.
    EXPECT_TRUE (lastOutput.contains ("7 events (7 controllers) up to 0.900 s; Direct MIDI follows CC 11 on channel 3")) << lastOutput;
    const auto large = render (largeBlocks, "large.wav");
    ASSERT_EQ (small.getNumSamples(), (int) rate);
    ASSERT_EQ (large.getNumSamples(), (int) rate);

    // Before the first event at 0.1 s (sample 4410) the output is 0.5 · 1 = 0.5.
    auto position = 1.0f;  // the pedal's default, at the toe

    for (const auto& event : recordedPedal)
    {
        if (event.channel != 3 || event.controller != 11)
            continue;

        // For example, 0.3 s becomes sample 13230.
        const auto at = (int) std::lround (event.seconds * rate);
        SCOPED_TRACE ("controller value " + std::to_string (event.value) + " at sample " + std::to_string (at));

        // Still where the last event left it one sample before; moving from the event's sample on; there
        // once the 20 ms ramp is over (within the pedal parameter's 0.0001 step).
        EXPECT_NEAR (small.getSample (0, at - 1), 0.5f * position, 3.0e-5f);
        // The change must begin on the event's own sample, not at the start of the next block.
        EXPECT_NE (small.getSample (0, at), small.getSample (0, at - 1));
        // For example, value 40 gives 40 / 127 ≈ 0.315, so the output settles near 0.157.
        position = (float) event.value / 127.0f;
        EXPECT_NEAR (small.getSample (0, at + rampSamples - 1), 0.5f * position, 3.0e-5f);
        // 100 samples after the ramp nothing has moved. Even for the last event, at sample 39690,
        // the check reaches only sample 40672, which is still inside the one-second render.
        EXPECT_EQ (small.getSample (0, at + rampSamples + 100), small.getSample (0, at + rampSamples - 1));
    }

    // The ramp starts at the event's sample whatever the block size, so the renders agree sample for sample.
    for (int i = 0; i < small.getNumSamples(); ++i)
        ASSERT_EQ (small.getSample (0, i), large.getSample (0, i)) << "sample " << i;
}

TEST_F (RenderToolMidi, SavedStateHoldsThePlayedPositionAndStartsTheNextRenderThere)
{
    const auto state = folder.getChildFile ("after.state");
    // The state is saved after the whole MIDI performance has played.
    const auto played = render ({ "--midi", midi.getFullPathName(), "--direct-midi", "11/3", "--save-state", state.getFullPathName() },
                                "played.wav");
    EXPECT_TRUE (lastOutput.contains ("saved:    " + state.getFullPathName())) << lastOutput;
    ASSERT_TRUE (state.existsAsFile());
    EXPECT_TRUE (state.loadFileAsString().startsWith ("VC2!"));

    // Loaded again, the sound starts where the performance ended and stays there, and Direct MIDI with it.
    const auto resumed = render ({ "--state", state.getFullPathName() }, "resumed.wav");
    EXPECT_TRUE (lastOutput.contains ("state:    " + state.getFullPathName())) << lastOutput;
    // The last CC 11 event on channel 3 sent 100, and 100 / 127 ≈ 0.787 is shown as 79 %.
    EXPECT_TRUE (lastOutput.contains ("Position 79 %")) << lastOutput;
    EXPECT_TRUE (lastOutput.contains ("Direct MIDI On")) << lastOutput;

    const auto ended = played.getSample (0, played.getNumSamples() - 1);
    // 0.5 · 100 / 127 ≈ 0.394.
    EXPECT_NEAR (ended, 0.5f * 100.0f / 127.0f, 3.0e-5f);

    // Without MIDI, every sample of the resumed render equals the played render's last sample,
    // with no ramp from the pedal's default toe position.
    for (int i = 0; i < resumed.getNumSamples(); ++i)
        ASSERT_EQ (resumed.getSample (0, i), ended) << "sample " << i;

    // --preset, --set and --direct-midi apply on top of a loaded state.
    render ({ "--state", state.getFullPathName(), "--set", "heelDb=-6", "--direct-midi", "7/0" }, "changed.wav");
    EXPECT_TRUE (lastOutput.contains ("Position 79 %, Min -6.0 dB")) << lastOutput;
}

// The pedal recorded above sent 3 at its heel and 124 at its toe: with that range, its values land on
// (value - 3) / 121 of the travel, clamped, and the saved state keeps the range with the assignment.
TEST_F (RenderToolMidi, PlaysARecordedPedalWithItsCalibratedRange)
{
    const auto state = folder.getChildFile ("calibrated.state");
    // After @ comes the pedal's heel-toe range; blocks of 64 samples put many block edges between
    // events.
    const auto played = render ({ "--midi", midi.getFullPathName(), "--direct-midi", "11/3@3-124", "--block", "64",
                                  "--save-state", state.getFullPathName() }, "calibrated.wav");
    EXPECT_TRUE (lastOutput.contains ("Direct MIDI follows CC 11 on channel 3, pedal range 3-124")) << lastOutput;
    EXPECT_FALSE (lastOutput.contains ("warning")) << lastOutput;

    for (const auto& event : recordedPedal)
    {
        if (event.channel != 3 || event.controller != 11)
            continue;

        // The event's sample plus the full ramp, by which point the output has settled.
        const auto settled = (int) std::lround (event.seconds * rate) + rampSamples;
        // For example, 40 gives 37 / 121 ≈ 0.306, 127 gives 124 / 121, which is clamped to 1, and
        // 0 is clamped to 0.
        const auto position = juce::jlimit (0.0f, 1.0f, (float) (event.value - 3) / 121.0f);
        EXPECT_NEAR (played.getSample (0, settled), 0.5f * position, 3.0e-5f) << "controller value " << event.value;
    }

    juce::MemoryBlock saved;
    ASSERT_TRUE (state.loadFileAsData (saved));
    // Keeps the bytes between the first eight and the last one as UTF-8 text, and looks there for
    // the assignment's XML element.
    const auto savedText = juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int) saved.getSize() - 9);
    EXPECT_TRUE (savedText.contains ("<DIRECT_MIDI enabled=\"1\" cc=\"11\" channel=\"3\" low=\"3\" high=\"124\"/>")) << savedText;

    // The range comes back with the state, and a plain assignment on top of it is the full range again.
    render ({ "--state", state.getFullPathName(), "--midi", midi.getFullPathName() }, "resumed.wav");
    EXPECT_TRUE (lastOutput.contains ("Direct MIDI follows CC 11 on channel 3, pedal range 3-124")) << lastOutput;
    // A plain CC/CHANNEL assignment replaces the stored one, range included, so the report ends
    // without a range.
    render ({ "--state", state.getFullPathName(), "--midi", midi.getFullPathName(), "--direct-midi", "11/3" }, "full.wav");
    EXPECT_TRUE (lastOutput.contains ("Direct MIDI follows CC 11 on channel 3\n")) << lastOutput;
}

// Unlike RejectedCase, this also holds the exact exit code each case must give.
struct RejectedWithCode
{
    const char* description;
    juce::StringArray arguments;
    const char* message;
    int exitCode;
};

TEST_F (RenderToolMidi, RejectsBadAssignmentsAndUnusableMidiAndStateFiles)
{
    folder.getChildFile ("notes.txt").replaceWithText ("not MIDI and not a state");
    const auto out = path ("out.wav");
    const auto notes = path ("notes.txt");

    // Code 2 is expected for bad assignments and for save targets the tool must refuse, and code 1
    // for MIDI and state files it cannot read or parse. The range 10-41 is only 31 wide.
    const RejectedWithCode cases[] {
        { "controller above 127",      { "--direct-midi", "128/1" },      "--direct-midi wants CC/CHANNEL", 2 },
        { "channel above 16",          { "--direct-midi", "11/17" },      "--direct-midi wants CC/CHANNEL", 2 },
        { "negative controller",       { "--direct-midi", "-1/1" },       "--direct-midi wants CC/CHANNEL", 2 },
        { "no channel",                { "--direct-midi", "11" },         "--direct-midi wants CC/CHANNEL", 2 },
        { "not numbers",               { "--direct-midi", "cc11/ch3" },   "--direct-midi wants CC/CHANNEL", 2 },
        { "range without its high end", { "--direct-midi", "11/3@3" },    "--direct-midi wants the pedal's range", 2 },
        { "range upside down",         { "--direct-midi", "11/3@124-3" }, "--direct-midi wants the pedal's range", 2 },
        { "range under 32 wide",       { "--direct-midi", "11/3@10-41" }, "--direct-midi wants the pedal's range", 2 },
        { "range above 127",           { "--direct-midi", "11/3@3-128" }, "--direct-midi wants the pedal's range", 2 },
        { "range of words",            { "--direct-midi", "11/3@heel-toe" }, "--direct-midi wants the pedal's range", 2 },
        { "state saved over the output", { "--save-state", out },         "would overwrite another file", 2 },
        { "state saved over the MIDI", { "--midi", midi.getFullPathName(), "--save-state", midi.getFullPathName() },
                                                                          "would overwrite another file", 2 },
        { "state folder missing",      { "--save-state", path ("none/s.state") }, "does not exist", 2 },
        { "MIDI file missing",         { "--midi", path ("nope.mid") },   "cannot read the MIDI file", 1 },
        { "MIDI file is a folder",     { "--midi", folder.getFullPathName() }, "it is a directory", 1 },
        { "MIDI file is not MIDI",     { "--midi", notes },               "is not a standard MIDI file", 1 },
        { "state missing",             { "--state", path ("nope.state") }, "cannot read the state", 1 },
        { "state is not a state",      { "--state", notes },              "is not a Treadmoor state block", 1 },
        { "state is a MIDI file",      { "--state", midi.getFullPathName() }, "is not a Treadmoor state block", 1 },
    };

    for (const auto& rejected : cases)
    {
        SCOPED_TRACE (rejected.description);
        auto arguments = rejected.arguments;
        // --output is the same for every case, so it is also the target of the first case's
        // --save-state.
        arguments.addArray ({ "--output", out });
        const auto result = run (arguments);

        EXPECT_EQ (result.exitCode, rejected.exitCode) << result.output;
        EXPECT_TRUE (result.output.contains (rejected.message)) << result.output;
        EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
    }
}

TEST_F (RenderTool, LongRendersShowProgress)
{
    // 12 seconds at 8 kHz is a render long enough to print progress, and the halfway mark must
    // appear in the report.
    const auto result = run ({ "--seconds", "12", "--sample-rate", "8000", "--output", path ("long.wav") });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("rendering: 50% of 12.0 s")) << result.output;

    // A one-second render at the default rate must print no progress.
    const auto shortResult = run ({ "--seconds", "1", "--output", path ("short.wav") });
    ASSERT_EQ (shortResult.exitCode, 0) << shortResult.output;
    EXPECT_FALSE (shortResult.output.contains ("rendering:")) << shortResult.output;
}

// The LV2 bundle, the format taken from its name, renders what the VST3 renders, bit for bit, and leaves
// the same state behind.
// With a plain assignment and with a calibrated range, which travels in the LV2's state as in the VST3's.
TEST_F (RenderToolMidi, Lv2BundleRendersTheSameBitsAsTheVst3)
{
    // LV2 ports are fixed, and JUCE's wrapper declares stereo.
    const auto stereoInput = writeWav ("stereo.wav", 2, (int) rate, 0.5f);

    // The same comparison runs once with a plain assignment and once with a calibrated range.
    for (const auto& [assignment, announced] : { std::pair { "11/3", "Direct MIDI follows CC 11 on channel 3\n" },
                                                 std::pair { "11/3@3-124", "Direct MIDI follows CC 11 on channel 3, pedal range 3-124\n" } })
    {
        SCOPED_TRACE (assignment);

        // Both formats get the same input, MIDI, preset, --set and assignment; only the bundle and
        // the names of the output files differ.
        const auto renderThrough = [&] (const char* bundle, const juce::String& name)
        {
            const auto result = run ({ "--plugin", bundle, "--input", stereoInput.getFullPathName(), "--midi", midi.getFullPathName(),
                                       "--direct-midi", assignment, "--preset", "3", "--set", "heelDb=-40",
                                       "--save-state", path ((name + ".state").toRawUTF8()), "--output", path ((name + ".wav").toRawUTF8()) },
                                     false);
            EXPECT_EQ (result.exitCode, 0) << result.output;
            // The report names the bundle that was loaded, so each run is shown to use the format
            // asked for.
            EXPECT_TRUE (result.output.contains ("(Brackenfold) from " + juce::File (bundle).getFullPathName())) << result.output;
            EXPECT_TRUE (result.output.contains (announced)) << result.output;
            EXPECT_FALSE (result.output.contains ("warning")) << result.output;

            double sampleRate = 0.0;
            return readWav (folder.getChildFile (name + ".wav"), sampleRate);
        };

        const auto lv2 = renderThrough (TREADMOOR_LV2_BUNDLE, "lv2");
        const auto vst3 = renderThrough (TREADMOOR_VST3_BUNDLE, "vst3");
        ASSERT_EQ (lv2.getNumSamples(), (int) rate);
        ASSERT_EQ (vst3.getNumSamples(), (int) rate);

        // Both channels must match exactly.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < lv2.getNumSamples(); ++i)
                ASSERT_EQ (lv2.getSample (ch, i), vst3.getSample (ch, i)) << "channel " << ch << ", sample " << i;

        // At 0.2 s the pedal has sat at value 0 since 0.1 s, and at 0.8 s at value 64 since 0.7 s,
        // so bit-equal renders here cannot simply be two constant outputs.
        EXPECT_NE (lv2.getSample (0, (int) (0.2 * rate)), lv2.getSample (0, (int) (0.8 * rate)));  // the pedal moved it

        juce::MemoryBlock lv2State, vst3State;
        ASSERT_TRUE (folder.getChildFile ("lv2.state").loadFileAsData (lv2State));
        ASSERT_TRUE (folder.getChildFile ("vst3.state").loadFileAsData (vst3State));
        // The saved state files must be byte for byte the same.
        EXPECT_EQ (lv2State, vst3State);

        // The LV2 started from the state it saved plays the range again.
        const auto resumed = run ({ "--plugin", TREADMOOR_LV2_BUNDLE, "--state", path ("lv2.state"), "--input", stereoInput.getFullPathName(),
                                    "--midi", midi.getFullPathName(), "--output", path ("resumed.wav") }, false);
        EXPECT_EQ (resumed.exitCode, 0) << resumed.output;
        EXPECT_TRUE (resumed.output.contains (announced)) << resumed.output;
    }
}

TEST_F (RenderTool, RejectsMissingAndDamagedLv2Bundles)
{
    // A folder with the .lv2 ending whose manifest.ttl is not valid Turtle.
    const auto notTurtle = folder.getChildFile ("NotTurtle.lv2");
    ASSERT_TRUE (notTurtle.createDirectory());
    notTurtle.getChildFile ("manifest.ttl").replaceWithText ("this is not Turtle <");

    // The real bundle's description with a library that is not one.
    const auto brokenLibrary = folder.getChildFile ("Treadmoor.lv2");
    // A copy of the real bundle whose libTreadmoor.so is replaced by plain text.
    ASSERT_TRUE (juce::File (TREADMOOR_LV2_BUNDLE).copyDirectoryTo (brokenLibrary));
    ASSERT_TRUE (brokenLibrary.getChildFile ("libTreadmoor.so").replaceWithText ("not a shared library"));

    const RejectedCase cases[] {
        { "no such bundle",        { "--plugin", path ("Nothing.lv2") },        "no plug-in bundle at" },
        { "manifest not Turtle",   { "--plugin", notTurtle.getFullPathName() }, "holds no LV2 plug-in" },
        { "library damaged",       { "--plugin", brokenLibrary.getFullPathName() },
          "could not create the plug-in from " + brokenLibrary.getFullPathName() + ":" },
    };

    for (const auto& rejected : cases)
    {
        SCOPED_TRACE (rejected.description);
        auto arguments = rejected.arguments;
        arguments.addArray ({ "--seconds", "1", "--output", path ("out.wav") });
        // Passed with withBundle false, since each case gives its own --plugin.
        const auto result = run (arguments, false);

        // All three bundle failures exit with code 1.
        EXPECT_EQ (result.exitCode, 1) << result.output;
        EXPECT_TRUE (result.output.contains (rejected.message)) << result.output;
        EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
    }
}
}
