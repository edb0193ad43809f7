// The standalone app as a player runs it: started on a display (with-display.sh gives it one) against a
// JACK server of the test's own, on the dummy backend. It opens its window, plays audio through the
// plug-in for a few seconds, and quits cleanly on SIGTERM and on its window being closed, writing its
// settings; started again it comes back with the same plug-in state.
#include "host/HostedPlugin.h"
#include "host/PluginState.h"
#include "ParameterIDs.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
constexpr int generousMs = 60000;  // for anything a busy machine does slowly: start a server, open a window

// A child process whose id the test knows, so that it can be sent a signal.
class Spawned
{
public:
    explicit Spawned (const juce::StringArray& command)
    {
        std::vector<std::string> arguments;

        for (const auto& argument : command)
            arguments.push_back (argument.toStdString());

        std::vector<char*> argv;

        for (auto& argument : arguments)
            argv.push_back (argument.data());

        argv.push_back (nullptr);

        if (posix_spawnp (&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            pid = -1;
    }

    ~Spawned()
    {
        if (isRunning())
        {
            ::kill (pid, SIGKILL);
            waitForExit (generousMs);
        }
    }

    bool started() const { return pid > 0; }
    bool isRunning() const { return pid > 0 && ! exited; }
    void signal (int sig) const { if (isRunning()) ::kill (pid, sig); }

    // The exit code, or -1 when it did not end in time or ended on a signal.
    int waitForExit (int timeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! exited && juce::Time::getMillisecondCounter() < deadline)
        {
            int status = 0;

            if (::waitpid (pid, &status, WNOHANG) == pid)
            {
                exited = true;
                exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
            }
            else
            {
                juce::Thread::sleep (20);
            }
        }

        return exited ? exitCode : -1;
    }

private:
    pid_t pid = -1;
    bool exited = false;
    int exitCode = -1;
};

juce::String runAndRead (const juce::StringArray& command)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return {};

    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (generousMs);
    return output;
}

bool waitUntil (const std::function<bool()>& condition)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) generousMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        juce::Thread::sleep (100);
    }

    return true;
}

class StandaloneApp : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto* tool : { "jackd", "jack_wait", "jack_lsp", "jack_metro", "jack_rec", "jack_connect", "wmctrl", "xwininfo" })
            ASSERT_TRUE (runAndRead ({ "sh", "-c", juce::String ("command -v ") + tool }).isNotEmpty())
                << tool << " is missing; run scripts/setup.sh";

        // A home and a JACK server of the test's own, which every child inherits.
        home = juce::File::createTempFile ("treadmoor-standalone-home");
        ASSERT_TRUE (home.createDirectory());
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("JACK_DEFAULT_SERVER", ("treadmoor-test-" + juce::String (getpid())).toRawUTF8(), 1);
        setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);

        jack = std::make_unique<Spawned> (juce::StringArray { "jackd", "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "1024" });
        ASSERT_TRUE (jack->started());
        ASSERT_TRUE (runAndRead ({ "jack_wait", "-w", "-t", "60" }).contains ("available")) << "the JACK server did not start";
    }

    void TearDown() override
    {
        if (jack != nullptr)
        {
            jack->signal (SIGTERM);
            jack->waitForExit (generousMs);
        }

        home.deleteRecursively();
    }

    juce::File settingsFile() const { return home.getChildFile (".config/Treadmoor.settings"); }

    // The app's settings file, as JUCE's PropertiesFile keeps it: <PROPERTIES> of <VALUE name val>, with
    // XML values as the child of theirs.
    std::unique_ptr<juce::XmlElement> readSettings() const { return juce::parseXML (settingsFile()); }

    static juce::XmlElement* findSetting (juce::XmlElement& settings, const juce::String& name)
    {
        return settings.getChildByAttribute ("name", name);
    }

    // What a player set up before: JACK's system ports, the input not muted, and a saved plug-in state.
    void writeSettings (const juce::MemoryBlock& pluginState) const
    {
        juce::XmlElement settings ("PROPERTIES");
        auto* setup = settings.createNewChildElement ("VALUE");
        setup->setAttribute ("name", "audioSetup");
        auto* devices = setup->createNewChildElement ("DEVICESETUP");
        devices->setAttribute ("deviceType", "JACK");
        devices->setAttribute ("audioOutputDeviceName", "system");
        devices->setAttribute ("audioInputDeviceName", "system");
        devices->setAttribute ("audioDeviceRate", 48000.0);

        for (const auto& [name, value] : { std::pair<juce::String, juce::String> { "shouldMuteInput", "0" },
                                           { "filterState", pluginState.toBase64Encoding() } })
        {
            auto* element = settings.createNewChildElement ("VALUE");
            element->setAttribute ("name", name);
            element->setAttribute ("val", value);
        }

        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settings.writeTo (settingsFile()));
    }

    std::unique_ptr<juce::XmlElement> savedPluginState() const
    {
        const auto settings = readSettings();
        auto* state = settings != nullptr ? findSetting (*settings, "filterState") : nullptr;
        juce::MemoryBlock block;

        if (state == nullptr || ! block.fromBase64Encoding (state->getStringAttribute ("val")))
            return {};

        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }

    // The X id of the app's window ("0x200015"), or empty while there is none.
    static juce::String windowId()
    {
        for (const auto& line : juce::StringArray::fromLines (runAndRead ({ "xwininfo", "-root", "-tree" })))
            if (line.contains ("\"Treadmoor\": ("))
                return line.trim().upToFirstOccurrenceOf (" ", false, false);

        return {};
    }

    // Clicks through the app for a few seconds (the metronome started by the caller), recording the click
    // and what the app played; returns the app's peak over the click's.
    float playedGain() const
    {
        EXPECT_TRUE (waitUntil ([] { return runAndRead ({ "jack_lsp" }).contains ("click:240_bpm"); }));

        for (const auto* input : { "Treadmoor:in_1", "Treadmoor:in_2" })
            runAndRead ({ "jack_connect", "click:240_bpm", input });

        const auto recording = home.getChildFile ("recording.wav");
        runAndRead ({ "jack_rec", "-f", recording.getFullPathName(), "-d", "3", "click:240_bpm", "Treadmoor:out_1" });

        std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (recording.createInputStream().release(), true));

        if (reader == nullptr || reader->numChannels != 2)
            return -1.0f;

        juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        const auto clickPeak = audio.getMagnitude (0, 0, audio.getNumSamples());
        return clickPeak > 0.1f ? audio.getMagnitude (1, 0, audio.getNumSamples()) / clickPeak : -1.0f;
    }

    juce::File home;
    std::unique_ptr<Spawned> jack;
};

TEST_F (StandaloneApp, PlaysThroughJackAndKeepsItsStateAcrossRuns)
{
    // A saved state with the pedal at half travel: with the default curve, half the level.
    juce::MemoryBlock seeded;
    {
        juce::String error;
        auto plugin = TreadmoorHost::loadPlugin (juce::File (TREADMOOR_VST3_BUNDLE), 48000.0, 1024, error);
        ASSERT_NE (plugin, nullptr) << error;
        TreadmoorHost::findParameter (*plugin, ParameterIDs::pedal)->setValue (0.5f);
        TreadmoorHost::findParameter (*plugin, ParameterIDs::toeDb)->setValue (24.0f / 36.0f);
        seeded = TreadmoorHost::readPluginStateBlock (*plugin);
        ASSERT_GT (seeded.getSize(), 8u);
    }

    writeSettings (seeded);
    const auto seededTree = juce::AudioProcessor::getXmlFromBinary (seeded.getData(), (int) seeded.getSize());
    ASSERT_NE (seededTree, nullptr);

    for (const auto* howItQuits : { "SIGTERM", "window closed" })
    {
        SCOPED_TRACE (howItQuits);
        Spawned app ({ TREADMOOR_STANDALONE_APP });
        ASSERT_TRUE (app.started());

        // The click goes on until the app has quit: a client leaving the graph stalls JACK for a moment.
        Spawned metronome ({ "jack_metro", "-n", "click", "-b", "240", "-f", "1000", "-A", "0.5" });

        ASSERT_TRUE (waitUntil ([] { return windowId().isNotEmpty(); })) << "no window named Treadmoor appeared";
        ASSERT_TRUE (waitUntil ([] { return runAndRead ({ "jack_lsp" }).contains ("Treadmoor:out_1"); }))
            << "the app did not open the JACK device";

        EXPECT_NEAR (playedGain(), 0.5f, 0.02f);
        EXPECT_TRUE (app.isRunning());

        if (juce::String (howItQuits) == "SIGTERM")
            app.signal (SIGTERM);
        else  // as the window's close button does, asked again while a busy window manager has not passed it on
            for (int attempt = 0; app.isRunning() && attempt < 30; ++attempt)
            {
                runAndRead ({ "wmctrl", "-i", "-c", windowId() });
                app.waitForExit (2000);
            }

        EXPECT_EQ (app.waitForExit (generousMs), 0);

        const auto saved = savedPluginState();
        ASSERT_NE (saved, nullptr) << settingsFile().loadFileAsString();
        EXPECT_EQ (saved->toString(), seededTree->toString());

        const auto settings = readSettings();
        ASSERT_NE (settings, nullptr);
        const auto* setup = findSetting (*settings, "audioSetup");
        ASSERT_TRUE (setup != nullptr && setup->getChildByName ("DEVICESETUP") != nullptr) << settings->toString();
        EXPECT_EQ (setup->getChildByName ("DEVICESETUP")->getStringAttribute ("deviceType"), "JACK");
        const auto* muted = findSetting (*settings, "shouldMuteInput");
        ASSERT_NE (muted, nullptr);
        EXPECT_EQ (muted->getStringAttribute ("val"), "0");
    }
}
}
