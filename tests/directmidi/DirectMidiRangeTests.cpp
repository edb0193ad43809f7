#include "DirectMidiFixture.h"
#include "SameSamples.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <juce_audio_basics/juce_audio_basics.h>

// A calibrated pedal range at audio time: a controller value v moves the sound to (v - low) / (high - low),
// clamped, at its own sample and before the timer has told the host; and the rules that keep a range with
// the controller it was calibrated for.
namespace
{
using Range = DirectMidiFixture::Range;

constexpr double sampleRate = 48000.0;
constexpr Range playersPedal { 3, 124 };

// Direct MIDI on, CC 11 on channel 3 assigned with the given range, the gain steady at the pedal's 0.5.
void assign (TreadmoorAudioProcessor& processor, Range range, int blockSize)
{
    DirectMidiFixture::assignAndSettle (processor, { 11, 3, range, 0.5f, blockSize });
}

// numSamples of ones through the processor in blocks of blockSize, each block given the events that fall in it.
std::vector<float> render (TreadmoorAudioProcessor& processor, const std::vector<std::pair<int, int>>& sampleAndValue,
                           int numSamples, int blockSize)
{
    std::vector<float> gains;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = std::min (blockSize, numSamples - start);
        juce::AudioBuffer<float> buffer (1, length);
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0f, length);
        juce::MidiBuffer midi;

        for (const auto& [sample, value] : sampleAndValue)
            if (sample >= start && sample < start + length)
                midi.addEvent (juce::MidiMessage::controllerEvent (3, 11, juce::jlimit (0, 127, value)), sample - start);

        processor.processBlock (buffer, midi);
        gains.insert (gains.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
    }

    return gains;
}

class DirectMidiRange : public DirectMidiFixture
{
protected:
    DirectMidiRange() { assign (processor, playersPedal, blockSize); }

    // Where the sound settles after the controller's value arrives at the start of a block.
    float settledGainFor (int value) { return render (processor, { { 0, value } }, 4096, 512).back(); }
};
} // namespace

TEST_F (DirectMidiRange, HeelAndToeValuesReachTheHeelAndToeLevelsExactly)
{
    setFromHost (ParameterIDs::heelDb, -30.0f);
    setFromHost (ParameterIDs::toeDb, 6.0f);
    const auto heel = gainAtPosition (0.0f);
    const auto toe = gainAtPosition (1.0f);
    ASSERT_NE (heel, toe);

    // The ends, and values beyond them that a worn pedal may still send.
    for (const auto& [value, expected] : { std::pair { 3, heel }, { 0, heel }, { 2, heel }, { 124, toe }, { 125, toe }, { 127, toe }, { 3, heel } })
        EXPECT_EQ (settledGainFor (value), expected) << "controller value " << value;

    // With the full range the pedal's 3 stops well short of the heel: that is what calibrating mends.
    processor.getDirectMidi().resetRange();
    EXPECT_GT (settledGainFor (3), heel * 1.05f);
}

TEST_F (DirectMidiRange, ValuesBetweenTheEndsGoWhereTheFormulaSaysAndTheTimerAgrees)
{
    using Kind = HostRecorder::Kind;

    for (const auto value : { 4, 40, 63, 64, 100, 123 })
    {
        SCOPED_TRACE ("controller value " + std::to_string (value));
        const auto position = (float) (value - playersPedal.low) / (float) (playersPedal.high - playersPedal.low);
        const auto played = settledGainFor (value);
        EXPECT_EQ (played, gainAtPosition (position));

        host.clear();
        processor.getDirectMidi().flush();
        EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::pedal)), (std::vector { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));
        EXPECT_NEAR (valueOf (ParameterIDs::pedal), position, 0.00005f);

        // The parameter arrives where the sound already is: nothing moves again.
        const auto after = render (processor, {}, 512, 512);
        EXPECT_TRUE (sameSamples (after, std::vector<float> (after.size(), played)));
    }
}

TEST_F (DirectMidiRange, RendersAreTheSameAtAnyBlockSizeAndReverseFlipsThem)
{
    std::vector<std::pair<int, int>> sweep;

    for (int i = 0; i < 40; ++i)
        sweep.emplace_back (37 + i * 311, (i * 13) % 131);  // past both ends of the range, every 311 samples

    for (const auto reversed : { false, true })
    {
        SCOPED_TRACE (reversed ? "reversed" : "forwards");
        std::vector<std::vector<float>> renders;

        for (const auto blockSize : { 64, 4096, 17 })
        {
            TreadmoorAudioProcessor p;
            p.getValueTreeState().getParameter (ParameterIDs::invert)->setValueNotifyingHost (reversed ? 1.0f : 0.0f);
            assign (p, playersPedal, blockSize);
            renders.push_back (render (p, sweep, 16384, blockSize));
        }

        EXPECT_TRUE (sameSamples (renders[1], renders[0]));
        EXPECT_TRUE (sameSamples (renders[2], renders[0]));
    }

    // Reversed, the heel value gives the toe's level and the toe value the heel's.
    TreadmoorAudioProcessor reversed;
    reversed.getValueTreeState().getParameter (ParameterIDs::invert)->setValueNotifyingHost (1.0f);
    assign (reversed, playersPedal, 512);
    EXPECT_EQ (render (reversed, { { 0, 3 } }, 4096, 512).back(), settledGainFor (124));
    EXPECT_EQ (render (reversed, { { 0, 124 } }, 4096, 512).back(), settledGainFor (3));
}

TEST_F (DirectMidiRange, BackToTheFullRangeSoundsAsIfNoRangeHadEverBeenSet)
{
    TreadmoorAudioProcessor neverCalibrated;
    assign (neverCalibrated, {}, 512);
    const std::vector<std::pair<int, int>> moves { { 10, 3 }, { 700, 64 }, { 1500, 124 }, { 2100, 0 }, { 3000, 127 } };

    render (processor, { { 0, 64 } }, 512, 512);  // the calibrated positions are in use
    processor.getDirectMidi().resetRange();

    // The host takes both pedals to the same place.
    setPedalAsHost (processor, 0.3f);
    setPedalAsHost (neverCalibrated, 0.3f);
    processor.prepareToPlay (sampleRate, 512);
    neverCalibrated.prepareToPlay (sampleRate, 512);

    EXPECT_TRUE (sameSamples (render (processor, moves, 8192, 512), render (neverCalibrated, moves, 8192, 512)));
}

TEST_F (DirectMidiRange, StaysWithItsControllerAndGoesWithTheAssignment)
{
    const auto keepRange = [this] (Range range)
    {
        const auto status = processor.getDirectMidi().status();
        processor.getDirectMidi().assign (status.controller, status.channel, range);
    };

    // A program change and Direct MIDI off and on leave the range, as they leave the assignment.
    processor.setCurrentProgram (4);
    setFromHost (ParameterIDs::directMidiEnable, 0.0f);
    processor.getDirectMidi().toggle();
    EXPECT_EQ (processor.getDirectMidi().status().range, playersPedal);

    // The same pedal learned again keeps its range; its first value already moves within it.
    learn (11, 3, 90);
    EXPECT_EQ (processor.getDirectMidi().status().range, playersPedal);
    EXPECT_NEAR (valueOf (ParameterIDs::pedal), 87.0f / 121.0f, 0.00005f);

    // Another controller, or the same number on another channel, starts from the full range.
    learn (4, 3, 90);
    EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());
    EXPECT_NEAR (valueOf (ParameterIDs::pedal), 90.0f / 127.0f, 0.00005f);

    keepRange (playersPedal);
    learn (4, 5, 90);
    EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());

    // Clearing the assignment takes its range with it.
    keepRange (playersPedal);
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    ASSERT_EQ (processor.getDirectMidi().status().controller, -1);
    EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());
}
