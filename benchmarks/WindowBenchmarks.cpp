// What an open editor window costs, paid the way a DAW pays it: the built bundle loaded with JUCE's VST3
// hosting, its editor in a real window on a virtual display (run under tests/host/window/with-display.sh),
// a host thread processing 512-frame stereo blocks in real time, and the CPU time of this whole process
// and of the X server over each second. The floors are the same process with the window closed, and the
// window of a plug-in that paints once and never again.
#include "host/HostedPlugin.h"
#include "ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace juce::detail
{
// One step of JUCE's message loop: waits for the next event and dispatches it. runDispatchLoop() is made
// of these; JUCE does not declare it in its headers.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

double processCpuSeconds()
{
    timespec time {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &time);
    return (double) time.tv_sec + (double) time.tv_nsec * 1.0e-9;
}

// The X server's CPU time from its process's statistics; the server's pid is in the lock file of the
// display it serves. Negative when it cannot be read.
double xServerCpuSeconds()
{
    const juce::String display (std::getenv ("DISPLAY"));
    const auto number = display.fromFirstOccurrenceOf (":", false, false).upToFirstOccurrenceOf (".", false, false);
    const auto pid = juce::File ("/tmp/.X" + number + "-lock").loadFileAsString().trim();

    if (number.isEmpty() || pid.isEmpty())
        return -1.0;

    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const auto stat = juce::File ("/proc/" + pid + "/stat").loadFileAsString().fromLastOccurrenceOf (")", false, false);
    const auto fields = juce::StringArray::fromTokens (stat, " ", "");

    if (fields.size() < 14)
        return -1.0;

    return (double) (fields[12].getLargeIntValue() + fields[13].getLargeIntValue()) / (double) sysconf (_SC_CLK_TCK);
}

// A host's audio thread: a block every 512 / 48000 s, on the clock, with the pedal moved before every
// other block (about 47 times a second) when the host automates it.
class RealTimeAudio
{
public:
    RealTimeAudio (juce::AudioPluginInstance& p, bool automate)
        : plugin (p), pedal (automate ? TreadmoorHost::findParameter (p, ParameterIDs::pedal) : nullptr),
          thread ([this] { run(); })
    {
    }

    ~RealTimeAudio()
    {
        running.store (false);
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration<double> (blockSize / sampleRate);
        auto next = std::chrono::steady_clock::now();

        for (int block = 0; running.load(); ++block)
        {
            if (pedal != nullptr && block % 2 == 0)
                pedal->setValueNotifyingHost (0.5f + 0.4f * std::sin ((float) block * 0.05f));

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.25f, blockSize);

            plugin.processBlock (buffer, midi);
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioPluginInstance& plugin;
    juce::AudioProcessorParameter* pedal;
    std::atomic<bool> running { true };
    std::thread thread;
};

// How the host's message thread waits: asleep until its next event, as a DAW's does, or waking every
// millisecond to look, as JUCE's runDispatchLoopUntil() does.
enum class HostLoop
{
    sleeping,
    polling
};

void runMessageLoop (HostLoop loop, int milliseconds)
{
    if (loop == HostLoop::polling)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        return;
    }

    // The timer makes sure the loop wakes at the end even if nothing else happens.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    juce::Timer::callAfterDelay (milliseconds + 1, [] {});

    while (juce::Time::getMillisecondCounter() < end)
        juce::detail::dispatchNextMessageOnSystemQueue (false);
}

struct WindowCase
{
    int width = 0, height = 0; // 0: the window stays closed
    bool automated = false;
    HostLoop loop = HostLoop::sleeping;
    // The floor plug-in instead: a JUCE window painted once, with no timer of its own.
    bool floor = false;
};

juce::File bundle (const WindowCase& windowCase)
{
    if (windowCase.floor)
        return juce::File (BENCH_FLOOR_MIDI_BUNDLE);

    // Another build's bundle can be measured in the same way, for a before and after.
    if (const auto* other = std::getenv ("TREADMOOR_BENCH_BUNDLE"))
        return juce::File (other);

    return juce::File (TREADMOOR_VST3_BUNDLE);
}

void window (benchmark::State& state, WindowCase windowCase)
{
    if (std::getenv ("DISPLAY") == nullptr)
    {
        state.SkipWithError ("no display; run under tests/host/window/with-display.sh");
        return;
    }

    juce::String error;
    auto plugin = TreadmoorHost::loadPlugin (bundle (windowCase), sampleRate, blockSize, error);

    if (plugin == nullptr || ! TreadmoorHost::setChannelCount (*plugin, 2))
    {
        state.SkipWithError (("the bundle would not load in stereo: " + error).toRawUTF8());
        return;
    }

    plugin->prepareToPlay (sampleRate, blockSize);
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    if (windowCase.width > 0)
    {
        editor.reset (plugin->createEditorAndMakeActive());

        if (editor == nullptr)
        {
            state.SkipWithError ("no editor");
            return;
        }

        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible (true);
        editor->setSize (windowCase.width, windowCase.height);
    }

    const RealTimeAudio audio (*plugin, windowCase.automated);

    // The window is mapped, laid out and painted once before anything is measured.
    runMessageLoop (windowCase.loop, 500);

    double cpu = 0.0, xServer = 0.0, wall = 0.0;

    for (auto _ : state)
    {
        const auto cpuBefore = processCpuSeconds();
        const auto xBefore = xServerCpuSeconds();
        const auto start = std::chrono::steady_clock::now();

        runMessageLoop (windowCase.loop, 1000);

        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime (seconds);
        wall += seconds;
        cpu += processCpuSeconds() - cpuBefore;
        xServer += xServerCpuSeconds() - xBefore;
    }

    state.counters["core%"] = 100.0 * cpu / wall;
    state.counters["xserver%"] = 100.0 * xServer / wall;

    if (editor != nullptr)
        plugin->editorBeingDeleted (editor.get());
}

[[maybe_unused]] const bool registered = []
{
    constexpr auto polling = HostLoop::polling;
    constexpr auto sleeping = HostLoop::sleeping;

    // Each Treadmoor case above its floors: the closed window, and the floor plug-in's window.
    const std::pair<const char*, WindowCase> cases[] {
        { "window/closed/still", { 0, 0, false } },
        { "window/floor/closed/still", { 0, 0, false, sleeping, true } },
        { "window/open/760x480/still", { 760, 480, false } },
        { "window/floor/open/760x480/still", { 760, 480, false, sleeping, true } },
        { "window/open/1100x720/still", { 1100, 720, false } },
        { "window/floor/open/1100x720/still", { 1100, 720, false, sleeping, true } },
        { "window/closed/automated", { 0, 0, true } },
        { "window/open/760x480/automated", { 760, 480, true } },
        { "window/open/1100x720/automated", { 1100, 720, true } },
        { "window/pollingHost/closed/still", { 0, 0, false, polling } },
        { "window/pollingHost/open/760x480/still", { 760, 480, false, polling } },
        { "window/pollingHost/floor/open/760x480/still", { 760, 480, false, polling, true } },
    };

    for (const auto& [name, windowCase] : cases)
        benchmark::RegisterBenchmark (name, window, windowCase)->UseManualTime()->Unit (benchmark::kMillisecond);

    return true;
}();
}
