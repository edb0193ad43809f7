// The plug-in's window as a desktop host opens it: the built bundle loaded through JUCE's VST3 or LV2 hosting,
// its editor created by the host and put on a real display (tests/host/with-display.sh provides one).
#include "MessageLoop.h"
#include "ScopedRealtimeCheck.h"
#include "host/HostedPlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;

void runMessageLoopFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

class EditorWindow : public testing::Test
{
protected:
    // The VST3, or the bundle that TREADMOOR_HOSTED_BUNDLE names (the LV2 runs the same tests).
    static juce::File bundle()
    {
        return juce::File (juce::SystemStats::getEnvironmentVariable ("TREADMOOR_HOSTED_BUNDLE", TREADMOOR_VST3_BUNDLE));
    }

    void SetUp() override
    {
        juce::String error;
        plugin = TreadmoorHost::loadPlugin (bundle(), sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (TreadmoorHost::setChannelCount (*plugin, 2));
        plugin->prepareToPlay (sampleRate, blockSize);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    // The host's side of the window, on the desktop, once the plug-in's view has settled at its size.
    std::unique_ptr<juce::AudioProcessorEditor> openWindow() const
    {
        std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorAndMakeActive());

        if (window != nullptr)
        {
            window->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            window->setVisible (true);
        }

        return window;
    }

    // Asks for a size as a host's window frame does, then lets the plug-in answer: waits, as long as a busy
    // machine needs, for the size expected, then a little longer for any answer still on its way.
    static juce::Rectangle<int> resizeTo (juce::Component& window, int width, int height, juce::Rectangle<int> expected)
    {
        window.setSize (width, height);
        runMessageLoopUntil ([&] { return window.getLocalBounds() == expected; }, 20000);
        runMessageLoopFor (60);
        return window.getLocalBounds();
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (EditorWindow, OpensAt760By480)
{
    ASSERT_TRUE (plugin->hasEditor());
    auto window = openWindow();
    ASSERT_NE (window, nullptr);

    EXPECT_TRUE (runMessageLoopUntil ([&] { return window->getWidth() == 760 && window->getHeight() == 480; }, 20000))
        << window->getWidth() << " x " << window->getHeight();
    EXPECT_NE (window->getPeer(), nullptr);
}

struct SizeRequest
{
    int width, height;
    int expectedWidth, expectedHeight;
};

TEST_F (EditorWindow, AnswersTheHostsResizesWithinItsLimits)
{
    auto window = openWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return window->getWidth() == 760; }, 20000));

    const SizeRequest requests[] {
        { 900, 600, 900, 600 },     // inside the limits: taken as asked
        { 400, 300, 570, 360 },     // below both minimums
        { 2000, 1000, 1100, 720 },  // above both maximums
        { 600, 900, 600, 720 },     // portrait, too tall
        { 570, 720, 570, 720 },     // the portrait corner itself
        { 1100, 360, 1100, 360 },
    };

    for (const auto& request : requests)
    {
        SCOPED_TRACE (juce::String (request.width) + " x " + juce::String (request.height));
        const auto answered = resizeTo (*window, request.width, request.height, { request.expectedWidth, request.expectedHeight });
        EXPECT_EQ (answered.getWidth(), request.expectedWidth);
        EXPECT_EQ (answered.getHeight(), request.expectedHeight);
    }
}

// What one block costs the audio thread in allocations and locks. JUCE's own VST3 plumbing on both sides
// of the interface takes a few uncontended locks per block (its MIDI event lists and the processor's
// callback lock); the plug-in's window must add nothing to that.
ScopedRealtimeCheck::Counts processCounted (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, buffer.getNumSamples());

    const ScopedRealtimeCheck check;
    plugin.processBlock (buffer, midi);
    return check.getCounts();
}

// A host's audio thread goes on while the user opens and closes the window again and again.
TEST_F (EditorWindow, OpensAndClosesFiftyTimesWhileAudioRuns)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    const auto withoutWindow = processCounted (*plugin, buffer);
    ASSERT_EQ (withoutWindow.allocations, 0);
    ASSERT_EQ (processCounted (*plugin, buffer), withoutWindow);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<int> blocksCostingMore { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> audioBuffer (2, blockSize);

        while (running.load())
        {
            if (processCounted (*plugin, audioBuffer) != withoutWindow)
                blocksCostingMore.fetch_add (1);

            blocks.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    for (int i = 0; i < 50; ++i)
    {
        auto window = openWindow();
        ASSERT_NE (window, nullptr);
        // Long enough for the editor's timer to tick and the window to paint.
        runMessageLoopFor (40);
        window.reset();
        runMessageLoopFor (5);
    }

    running.store (false);
    audio.join();

    EXPECT_GT (blocks.load(), 50);
    EXPECT_EQ (blocksCostingMore.load(), 0) << "of " << blocks.load() << " blocks took locks or allocated beyond "
                                             << withoutWindow;
}
} // namespace
