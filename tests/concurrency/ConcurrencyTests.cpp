// Runs under ThreadSanitizer: the audio thread processes blocks with MIDI, a host thread saves and
// restores the state and automates parameters, and the message thread runs the processor's timer and
// an editor stand-in. Any data race between them fails the test through TSan's report.
#include "PluginProcessor.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
constexpr int runMilliseconds = 3000;
constexpr int editorIntervalMs = 5;

juce::MemoryBlock saveState (TreadmoorAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restoreState (TreadmoorAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// Reads on the message thread what the editor shows, at the editor's pace or faster, acts as a user
// would now and then, and ends the message loop when the run is over.
class EditorStandIn : private juce::Timer
{
public:
    explicit EditorStandIn (TreadmoorAudioProcessor& processorToRead)
        : processor (processorToRead), endTime (juce::Time::getMillisecondCounter() + runMilliseconds)
    {
        startTimer (editorIntervalMs);
    }

    int ticks = 0;
    size_t observed = 0; // keeps the reads from being optimised away

private:
    void timerCallback() override
    {
        observed += (size_t) processor.getPrograms().status().current + (size_t) processor.getPrograms().status().lastFactoryPreset;
        observed += (size_t) processor.getPrograms().status().userPresetName.length();
        const auto directMidi = processor.getDirectMidi().status();
        observed += (size_t) directMidi.enabled + (size_t) directMidi.controller + (size_t) directMidi.channel
                    + (size_t) directMidi.isListening();
        observed += (size_t) DirectMidiControls::toggleText (directMidi).length();
        observed += (size_t) DirectMidiControls::learnButtonText (directMidi).length();

        if (++ticks % 5 == 0)
            userAction (ticks / 5);

        if (juce::Time::getMillisecondCounter() >= endTime)
        {
            stopTimer();
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }
    }

    // What a user does in the editor, all on the message thread.
    void userAction (int step)
    {
        switch (step % 8)
        {
            case 0:  DirectMidiControls::clickLearn (processor.getDirectMidi()); break;  // Done, when calibrating
            case 1:  processor.setCurrentProgram (step % processor.getPrograms().getNumFactoryPresets()); break;
            case 2:  processor.getPrograms().restoreRange(); break;
            case 3:  processor.setPedalFromEditor ((float) (step % 11) / 10.0f); break;
            case 4:  processor.getDirectMidi().calibrate(); break;
            case 5:  processor.getDirectMidi().resetRange(); break;
            case 6:  processor.getDirectMidi().learn(); break;
            default: processor.getDirectMidi().toggle(); break;
        }
    }

    TreadmoorAudioProcessor& processor;
    const juce::uint32 endTime;
};
}

TEST (ProcessorConcurrency, AudioHostAndMessageThreadsRaceFree)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    TreadmoorAudioProcessor processor;

    processor.getPrograms().setUserPresetName ("Stage Swell");
    processor.getDirectMidi().assign (11, 3, { 3, 124 });
    processor.getDirectMidi().setEnabled (true);
    processor.getDirectMidi().setProgramChangeSelectsPresets (true);
    const auto userPresetState = saveState (processor);
    processor.setCurrentProgram (3);
    const auto factoryPresetState = saveState (processor);

    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> restores { 0 };

    std::thread audioThread ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        const juce::uint8 sysEx[] = { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 };
        const juce::uint8 truncatedController[] = { 0xb2, 11 };

        for (int i = 0; ! stop.load(); ++i)
        {
            midi.clear();
            // The assigned controller at the block's start and in its middle, where it splits the block.
            midi.addEvent (juce::MidiMessage::controllerEvent (3, 11, i % 128), 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (1 + i % 16, i % 120, 64), 17);
            midi.addEvent (juce::MidiMessage::controllerEvent (3, 11, 127 - i % 128), 100);
            midi.addEvent (sysEx, (int) std::size (sysEx), 33);
            midi.addEvent (truncatedController, (int) std::size (truncatedController), 65);
            // A preset chosen from the floor, past the list's end now and then; the timer applies it.
            midi.addEvent (juce::MidiMessage::programChange (3, i % 12), 80);
            buffer.clear();
            processor.processBlock (buffer, midi);
            ++blocks;
        }
    });

    std::thread hostThread ([&]
    {
        auto& heel = *processor.getValueTreeState().getParameter (ParameterIDs::heelDb);
        auto& pedal = *processor.getValueTreeState().getParameter (ParameterIDs::pedal);
        auto& focus = *processor.getValueTreeState().getParameter (ParameterIDs::curveFocus);
        auto& directMidi = *processor.getValueTreeState().getParameter (ParameterIDs::directMidiEnable);
        juce::Random random (42);

        for (int i = 0; ! stop.load(); ++i)
        {
            const auto saved = saveState (processor);
            restoreState (processor, i % 2 == 0 ? userPresetState : factoryPresetState);
            pedal.setValueNotifyingHost (random.nextFloat());
            heel.setValueNotifyingHost (random.nextFloat());
            focus.setValueNotifyingHost (random.nextFloat());
            directMidi.setValueNotifyingHost (i % 3 == 0 ? 0.0f : 1.0f);
            restoreState (processor, saved);
            ++restores;
        }
    });

    EditorStandIn editor (processor);
    juce::MessageManager::getInstance()->runDispatchLoop();

    stop.store (true);
    audioThread.join();
    hostThread.join();

    // Each thread must have done its part many times over for the run to have tested anything.
    EXPECT_GT (blocks.load(), 100);
    EXPECT_GT (restores.load(), 10);
    EXPECT_GT (editor.ticks, 100);
}
