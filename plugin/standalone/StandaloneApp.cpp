// The standalone app: the plug-in in a window of its own, with JUCE's audio and MIDI device settings. The
// settings (devices, the input mute, the plug-in state, the window position) live in
// ~/.config/Treadmoor.settings and are written whenever the app quits: its window closed, or the system
// asking, which on Linux includes SIGTERM and SIGINT (a session ending, a service stopped, Ctrl+C).
#include <juce_audio_plugin_client/detail/juce_CheckSettingMacros.h>
#include <juce_audio_plugin_client/detail/juce_IncludeModuleHeaders.h>
#include <juce_audio_plugin_client/detail/juce_PluginUtilities.h>

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// A signal handler may only write to a pipe; the message loop reads the other end and quits.
int quitPipe[2] { -1, -1 };

extern "C" void requestQuitFromSignal (int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (quitPipe[1], &byte, 1);
}

class TreadmoorStandaloneApp final : public juce::JUCEApplication
{
public:
    TreadmoorStandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = JucePlugin_Name;
        options.filenameSuffix = ".settings";
        options.folderName = "~/.config";
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        quitOnSignals();

        auto holder = std::make_unique<juce::StandalonePluginHolder> (appProperties.getUserSettings(), false);

        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            // No display: play without a window until the system asks the app to quit.
            headlessHolder = std::move (holder);
            return;
        }

        const auto background = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
        window = std::make_unique<juce::StandaloneFilterWindow> (getApplicationName(), background, std::move (holder));
        window->setVisible (true);
    }

    void shutdown() override
    {
        if (quitPipe[0] >= 0)
            juce::LinuxEventLoop::unregisterFdCallback (quitPipe[0]);

        headlessHolder = nullptr;
        window = nullptr;  // the holder writes the device settings as it goes
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (auto* holder = currentHolder())
            holder->savePluginState();

        quit();
    }

private:
    juce::StandalonePluginHolder* currentHolder() const
    {
        return window != nullptr ? window->pluginHolder.get() : headlessHolder.get();
    }

    void quitOnSignals()
    {
        if (quitPipe[0] < 0 && ::pipe2 (quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;

        juce::LinuxEventLoop::registerFdCallback (quitPipe[0], [this] (int fd)
        {
            char byte;

            while (::read (fd, &byte, 1) == 1)
            {
            }

            systemRequestedQuit();
        });

        struct sigaction action {};
        action.sa_handler = requestQuitFromSignal;
        sigemptyset (&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction (SIGTERM, &action, nullptr);
        sigaction (SIGINT, &action, nullptr);
    }

    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> window;
    std::unique_ptr<juce::StandalonePluginHolder> headlessHolder;
};
}

JUCE_CREATE_APPLICATION_DEFINE (TreadmoorStandaloneApp)
