#pragma once

#include "HostRecorder.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A fresh processor per test, with the means to move its parameters as a host does and to run audio.
class ProcessorTest : public testing::Test
{
protected:
    juce::RangedAudioParameter& parameter (const juce::String& id);

    // Host automation: an untagged change that notifies the host, as a host's own edit would.
    void setFromHost (const juce::String& id, float value);
    float rawValue (const juce::String& id);

    // A learn listening while Direct MIDI reads off, as a block that read "off" at its start sees a learn
    // begin half-way through its events (a learn switches Direct MIDI on before it listens).
    void listenWithDirectMidiOff();

    // The Host Control badge lit, or held off, until a given time, as a host move or a restore made then
    // would leave it.
    void lightHostControlUntil (juce::int64 untilMs);
    void holdOffHostControlUntil (juce::int64 untilMs);

    // The gain the processor aims for with the parameters as they stand.
    float targetGain();

    // Runs the message loop (and so the processor's and any editor's timers) until the condition holds
    // or the time is up.
    static bool dispatchUntil (const std::function<bool()>& condition, int timeoutMs = 2000);

    // Brings a window on the desktop to the front and runs the message loop until it is shown and has the
    // keyboard; false when it did not in time. A window manager may ignore the request made before it
    // has mapped the window, so the request is repeated while waiting.
    static bool bringToFrontWithKeyboard (juce::Component& window, int timeoutMs);

    // Runs a short block holding one controller message (channel 1 to 16) at its start.
    void processController (int channel, int number, int value);

    // Runs a block through the processor with an empty MIDI buffer; the buffer is changed in place.
    void process (juce::AudioBuffer<float>& buffer);
    // Runs a block of ones and returns what came out of channel 0, i.e. the gain of every sample.
    std::vector<float> processGains (int numSamples);

    TreadmoorAudioProcessor processor;
};

// Saves the processor's state, lets edit change its XML, and restores the result, as a host hands back a
// state that another version or instance saved.
void restoreEditedState (juce::AudioProcessor& processor, const std::function<void (juce::XmlElement&)>& edit);

// The same, for a table of cases.
template <typename Case>
class ProcessorTestWith : public ProcessorTest,
                          public testing::WithParamInterface<Case> {};
