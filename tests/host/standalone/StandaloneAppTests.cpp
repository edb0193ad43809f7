// The standalone app as a player runs it: started on a display (with-display.sh gives it one) against a
// JACK server of the test's own, on the dummy backend. It opens its window, plays audio through the
// plug-in for a few seconds, and quits cleanly on SIGTERM, SIGINT and on its window being closed, writing
// its settings. Every run starts from a plug-in state in an older layout, which the plug-in brings to the
// current one on load: only an app that really saved writes the current layout back.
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

std::vector<char*> pointersTo (std::vector<std::string>& strings)
{
    std::vector<char*> pointers;

    for (auto& string : strings)
        pointers.push_back (string.data());

    pointers.push_back (nullptr);
    return pointers;
}

// A child process whose id the test knows, so that it can be sent a signal. It inherits the test's
// environment, with the given "NAME=value" entries replacing those of the same name.
class Spawned
{
public:
    explicit Spawned (const juce::StringArray& command, const juce::StringArray& environmentChanges = {})
    {
        std::vector<std::string> arguments, environment;

        for (const auto& argument : command)
            arguments.push_back (argument.toStdString());

        for (auto** variable = environ; *variable != nullptr; ++variable)
        {
            const auto name = juce::String (*variable).upToFirstOccurrenceOf ("=", true, false);

            if (! std::any_of (environmentChanges.begin(), environmentChanges.end(),
                               [&] (const juce::String& change) { return change.startsWith (name); }))
                environment.emplace_back (*variable);
        }

        for (const auto& change : environmentChanges)
            environment.push_back (change.toStdString());

        auto argv = pointersTo (arguments);
        auto envp = pointersTo (environment);

        if (posix_spawnp (&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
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

// What a player saved with an older version: the pedal at half travel, the toe at 0 dB and the straight
// curve, so that the app plays at half the level. The curve is in root properties of the older curve
// model (no curveModelVersion, no curve children) and the Direct MIDI assignment in the older root
// properties, as the earliest versions wrote them; a load turns both into the current layout.
juce::MemoryBlock olderLayoutSeed()
{
    const auto tree = juce::parseXML (R"(<PARAMETERS currentProgram="-1" lastSelectedFactoryPreset="2" userPresetName=""
                                                      curveTaper="-0.34" curveFocus="0.34" midiCC="0.5" midiChannel="2">
                                           <PARAM id="pedal" value="0.5"/>
                                           <PARAM id="heelDb" value="-96.0"/>
                                           <PARAM id="toeDb" value="0.0"/>
                                           <PARAM id="invert" value="0.0"/>
                                           <PARAM id="directMidiEnable" value="0.0"/>
                                         </PARAMETERS>)");
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*tree, block);
    return block;
}

// The state tree a hosted instance saves after being given a state block (a fresh instance's with an
// empty block), or null when the bundle cannot be loaded.
std::unique_ptr<juce::XmlElement> stateSavedAfterLoading (const juce::MemoryBlock& block)
{
    juce::String error;
    auto plugin = TreadmoorHost::loadPlugin (juce::File (TREADMOOR_VST3_BUNDLE), 48000.0, 1024, error);

    if (plugin == nullptr)
    {
        ADD_FAILURE() << error;
        return {};
    }

    if (const auto tree = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize()))
    {
        EXPECT_TRUE (TreadmoorHost::writePluginState (*plugin, *tree));
    }

    return TreadmoorHost::readPluginState (*plugin);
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

        seededBlock = olderLayoutSeed();
        currentLayout = stateSavedAfterLoading (seededBlock);
        ASSERT_NE (currentLayout, nullptr);
        const auto seededTree = juce::AudioProcessor::getXmlFromBinary (seededBlock.getData(), (int) seededBlock.getSize());
        ASSERT_NE (seededTree, nullptr);
        ASSERT_NE (currentLayout->toString(), seededTree->toString()) << "the seed must be one that a load changes";
    }

    void TearDown() override
    {
        stopJack();
        home.deleteRecursively();
    }

    void stopJack()
    {
        if (jack != nullptr)
        {
            jack->signal (SIGTERM);
            jack->waitForExit (generousMs);
            jack = nullptr;
        }
    }

    juce::File settingsFile() const { return home.getChildFile (".config/Treadmoor.settings"); }

    // The app's settings file, as JUCE's PropertiesFile keeps it: <PROPERTIES> of <VALUE name val>, with
    // XML values as the child of theirs.
    std::unique_ptr<juce::XmlElement> readSettings() const { return juce::parseXML (settingsFile()); }

    static juce::XmlElement* findSetting (juce::XmlElement& settings, const juce::String& name)
    {
        return settings.getChildByAttribute ("name", name);
    }

    // What a player set up before: JACK with the given device, the input not muted, and the older-layout
    // plug-in state. Only what a player chose: the app adds the rest of the device setup when it saves.
    void writeSettings (const juce::String& deviceName = "system") const
    {
        juce::XmlElement settings ("PROPERTIES");
        auto* setup = settings.createNewChildElement ("VALUE");
        setup->setAttribute ("name", "audioSetup");
        auto* devices = setup->createNewChildElement ("DEVICESETUP");
        devices->setAttribute ("deviceType", "JACK");
        devices->setAttribute ("audioOutputDeviceName", deviceName);
        devices->setAttribute ("audioInputDeviceName", deviceName);
        devices->setAttribute ("audioDeviceRate", 48000.0);

        for (const auto& [name, value] : { std::pair<juce::String, juce::String> { "shouldMuteInput", "0" },
                                           { "filterState", seededBlock.toBase64Encoding() } })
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

    // The saved plug-in state is the seed in the current layout: the app loaded it and saved on quitting.
    void expectSavedInCurrentLayout (const juce::XmlElement& expected) const
    {
        const auto saved = savedPluginState();
        ASSERT_NE (saved, nullptr) << settingsFile().loadFileAsString();
        EXPECT_EQ (saved->toString(), expected.toString());
    }

    // The saved device setup, as the app wrote it; null (and a failure) when there is none.
    std::unique_ptr<juce::XmlElement> savedDeviceSetup() const
    {
        const auto settings = readSettings();
        auto* setup = settings != nullptr ? findSetting (*settings, "audioSetup") : nullptr;
        auto* devices = setup != nullptr ? setup->getChildByName ("DEVICESETUP") : nullptr;

        if (devices == nullptr)
        {
            ADD_FAILURE() << "no device setup saved: " << settingsFile().loadFileAsString();
            return {};
        }

        return std::make_unique<juce::XmlElement> (*devices);
    }

    // The X id of the app's window ("0x200015"), or empty while there is none.
    static juce::String windowId()
    {
        for (const auto& line : juce::StringArray::fromLines (runAndRead ({ "xwininfo", "-root", "-tree" })))
            if (line.contains ("\"Treadmoor\": ("))
                return line.trim().upToFirstOccurrenceOf (" ", false, false);

        return {};
    }

    static bool appHasJackPorts() { return runAndRead ({ "jack_lsp" }).contains ("Treadmoor:out_1"); }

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
    juce::MemoryBlock seededBlock;
    std::unique_ptr<juce::XmlElement> currentLayout;
};

TEST_F (StandaloneApp, PlaysThroughJackAndSavesItsStateHoweverItQuits)
{
    for (const auto* howItQuits : { "SIGTERM", "SIGINT", "window closed" })
    {
        SCOPED_TRACE (howItQuits);
        writeSettings();
        Spawned app ({ TREADMOOR_STANDALONE_APP });
        ASSERT_TRUE (app.started());

        // The click goes on until the app has quit: a client leaving the graph stalls JACK for a moment.
        Spawned metronome ({ "jack_metro", "-n", "click", "-b", "240", "-f", "1000", "-A", "0.5" });

        ASSERT_TRUE (waitUntil ([] { return windowId().isNotEmpty(); })) << "no window named Treadmoor appeared";
        ASSERT_TRUE (waitUntil (appHasJackPorts)) << "the app did not open the JACK device";

        EXPECT_NEAR (playedGain(), 0.5f, 0.02f);
        EXPECT_TRUE (app.isRunning());

        if (juce::String (howItQuits) == "SIGTERM")
            app.signal (SIGTERM);
        else if (juce::String (howItQuits) == "SIGINT")
            app.signal (SIGINT);
        else  // as the window's close button does, asked again while a busy window manager has not passed it on
            for (int attempt = 0; app.isRunning() && attempt < 30; ++attempt)
            {
                runAndRead ({ "wmctrl", "-i", "-c", windowId() });
                app.waitForExit (2000);
            }

        EXPECT_EQ (app.waitForExit (generousMs), 0);
        expectSavedInCurrentLayout (*currentLayout);

        // The JACK device as the app opened it: the period of the test's server, which the seed did not hold.
        const auto devices = savedDeviceSetup();
        ASSERT_NE (devices, nullptr);
        EXPECT_EQ (devices->getStringAttribute ("deviceType"), "JACK");
        EXPECT_EQ (devices->getIntAttribute ("audioDeviceBufferSize"), 1024) << devices->toString();
    }
}

// A JACK server that is not running, or a saved device that is gone, is what a player meets after a
// reboot or with another interface plugged in: the app still starts, keeps the plug-in state and keeps the
// JACK choice for the next run.
TEST_F (StandaloneApp, KeepsItsSettingsWhenTheSavedJackDeviceCannotBeOpened)
{
    for (const auto* what : { "saved device missing", "JACK not running" })
    {
        SCOPED_TRACE (what);
        const juce::String savedDevice = juce::String (what) == "JACK not running" ? "system" : "Treadmoor no such device";

        if (juce::String (what) == "JACK not running")
            stopJack();

        writeSettings (savedDevice);
        Spawned app ({ TREADMOOR_STANDALONE_APP });
        ASSERT_TRUE (app.started());
        ASSERT_TRUE (waitUntil ([] { return windowId().isNotEmpty(); })) << "no window named Treadmoor appeared";
        EXPECT_TRUE (app.isRunning());

        app.signal (SIGTERM);
        EXPECT_EQ (app.waitForExit (generousMs), 0);
        expectSavedInCurrentLayout (*currentLayout);

        const auto devices = savedDeviceSetup();
        ASSERT_NE (devices, nullptr);
        EXPECT_EQ (devices->getStringAttribute ("deviceType"), "JACK");
        EXPECT_EQ (devices->getStringAttribute ("audioOutputDeviceName"), savedDevice);
    }
}

// The first run: no settings file yet. The app starts with a fresh plug-in and writes its settings.
TEST_F (StandaloneApp, FirstRunWithoutSettingsWritesThem)
{
    ASSERT_FALSE (settingsFile().exists());
    const auto fresh = stateSavedAfterLoading ({});
    ASSERT_NE (fresh, nullptr);

    Spawned app ({ TREADMOOR_STANDALONE_APP });
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (waitUntil ([] { return windowId().isNotEmpty(); })) << "no window named Treadmoor appeared";

    app.signal (SIGTERM);
    EXPECT_EQ (app.waitForExit (generousMs), 0);
    expectSavedInCurrentLayout (*fresh);

    // JUCE's own default, which nothing wrote before: a first run keeps the input muted against feedback.
    const auto settings = readSettings();
    ASSERT_NE (settings, nullptr);
    const auto* muted = findSetting (*settings, "shouldMuteInput");
    ASSERT_NE (muted, nullptr) << settings->toString();
    EXPECT_EQ (muted->getStringAttribute ("val"), "1");
}

// Without a display (a service, an ssh session) the app plays without a window until SIGTERM. DISPLAY
// names a display that is not there: unset, JUCE would try :0, which a desktop has.
TEST_F (StandaloneApp, PlaysWithoutADisplayUntilSigterm)
{
    int missingDisplay = 90;

    while (juce::File ("/tmp/.X11-unix/X" + juce::String (missingDisplay)).exists()
           || juce::File ("/tmp/.X" + juce::String (missingDisplay) + "-lock").exists())
        ++missingDisplay;

    writeSettings();
    Spawned app ({ TREADMOOR_STANDALONE_APP }, { "DISPLAY=:" + juce::String (missingDisplay) });
    ASSERT_TRUE (app.started());
    Spawned metronome ({ "jack_metro", "-n", "click", "-b", "240", "-f", "1000", "-A", "0.5" });

    ASSERT_TRUE (waitUntil (appHasJackPorts)) << "the app did not open the JACK device";
    EXPECT_NEAR (playedGain(), 0.5f, 0.02f);
    EXPECT_TRUE (app.isRunning());

    app.signal (SIGTERM);
    EXPECT_EQ (app.waitForExit (generousMs), 0);
    expectSavedInCurrentLayout (*currentLayout);
}
}
