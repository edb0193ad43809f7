/*
 * Gives each test a processor and moves it as a host and the message loop would. Parameter lookups
 * go through the value tree state and throw for an unknown id. Audio helpers run blocks with empty
 * or one-controller MIDI. dispatchUntil pumps the system queue one message at a time so timers
 * fire, and bringToFrontWithKeyboard waits through it.
 */
#include "ProcessorTest.h"
#include "ParameterIDs.h"

#include <stdexcept>

// The plug-in builds without modal loops, so MessageManager::runDispatchLoopUntil does not exist; this is
// the framework's own one-message step that it would have used.
namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

juce::RangedAudioParameter& ProcessorTest::parameter (const juce::String& id)
{
    // gtest reports the exception as a failure of the test that asked.
    if (auto* found = processor.getValueTreeState().getParameter (id))
        return *found;

    throw std::invalid_argument ("no parameter \"" + id.toStdString() + "\"");
}

void ProcessorTest::setFromHost (const juce::String& id, float value)
{
    auto& p = parameter (id);
    // The value is in the parameter's own range and is mapped to 0 to 1, the form
    // setValueNotifyingHost takes.
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}

float ProcessorTest::rawValue (const juce::String& id)
{
    // Reads the plain value straight from the value tree state's atomic; the id must name an
    // existing parameter.
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

float ProcessorTest::targetGain()
{
    // The static gain function is given the same six raw values the processor holds.
    return TreadmoorAudioProcessor::computePedalGain (rawValue (ParameterIDs::pedal), rawValue (ParameterIDs::invert),
                                                      rawValue (ParameterIDs::heelDb), rawValue (ParameterIDs::toeDb),
                                                      rawValue (ParameterIDs::curveTaper), rawValue (ParameterIDs::curveFocus));
}

void restoreEditedState (juce::AudioProcessor& processor, const std::function<void (juce::XmlElement&)>& edit)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

    // getXmlFromBinary gives null when the block is not in its XML format, leaving nothing to
    // edit.
    if (xml == nullptr)
        throw std::logic_error ("the processor saved no readable state");

    edit (*xml);
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

void ProcessorTest::listenWithDirectMidiOff()
{
    processor.getDirectMidi().learn();
    processor.getDirectMidi().applyRestoredSwitch (false);
}

void ProcessorTest::lightHostControlUntil (juce::int64 untilMs)
{
    // Backdating the move by holdMs makes the hold that starts with it end at untilMs.
    processor.getHostControl().noteMove (ParameterChangeSource::host, untilMs - HostControlIndicator::holdMs);
}

void ProcessorTest::holdOffHostControlUntil (juce::int64 untilMs)
{
    // Backdated by restoreHoldOffMs in the same way, so the hold-off ends at untilMs.
    processor.getHostControl().holdOff (untilMs - HostControlIndicator::restoreHoldOffMs);
}

void ProcessorTest::process (juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

void ProcessorTest::processController (int channel, int number, int value)
{
    // Sixteen samples are enough to carry the message at sample 0; the audio is not read.
    juce::AudioBuffer<float> buffer (2, 16);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), 0);
    processor.processBlock (buffer, midi);
}

std::vector<float> ProcessorTest::processGains (int numSamples)
{
    juce::AudioBuffer<float> buffer (1, numSamples);
    // With every input 1, each output sample equals the gain applied to it.
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0f, numSamples);
    process (buffer);
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples };
}

bool ProcessorTest::dispatchUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        // The condition is tested before the deadline, so one already true returns true even with
        // a zero timeout.
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        // With no message pending, a 1 ms sleep keeps the loop from spinning.
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

bool ProcessorTest::bringToFrontWithKeyboard (juce::Component& window, int timeoutMs)
{
    auto nextRequestAt = juce::Time::getMillisecondCounter();

    return dispatchUntil ([&]
    {
        if (window.isShowing() && window.getPeer() != nullptr && window.getPeer()->isFocused())
            return true;

        // The front request is made on the first pass, then repeated at most every 500 ms.
        if (juce::Time::getMillisecondCounter() >= nextRequestAt)
        {
            window.toFront (true);
            nextRequestAt = juce::Time::getMillisecondCounter() + 500;
        }

        return false;
    }, timeoutMs);
}
