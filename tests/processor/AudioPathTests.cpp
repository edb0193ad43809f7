/*
 * Runs the processor's audio path through the ProcessorTest fixture and checks the gain it applies
 * to each sample. Most tests set the pedal with setFromHost, prepare, move the target, and then
 * compare processGains or processed buffers with referenceRamp or a JUCE linear smoother using
 * sameSamples. The ramp lasts 20 ms of the prepared rate, which is 960 samples at 48 kHz, and
 * prepareToPlay snaps the gain to the current target. Edge cases covered are retargeting mid-ramp,
 * near-equal targets, empty and channel-less blocks, denormals, and random parameter values
 * outside their ranges.
 */
#include "ProcessorTest.h"
#include "ReferenceRamp.h"
#include "SameSamples.h"
#include "ParameterIDs.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
// Builds the expected gain of each of numSamples samples for a ramp from `from` to `to` over
// rampLength samples, using the shared fillReferenceRamp so that every test compares against one
// model.
std::vector<float> referenceRamp (float from, float to, int rampLength, int numSamples)
{
    std::vector<float> gains ((size_t) numSamples);
    fillReferenceRamp (gains.data(), numSamples, from, to, rampLength);
    return gains;
}

// Takes the first vector by value so it can append in place and return it without changing the
// caller's copy; used to join the gains of two processing calls into one run.
std::vector<float> concatenate (std::vector<float> first, const std::vector<float>& second)
{
    first.insert (first.end(), second.begin(), second.end());
    return first;
}

// Heel at the floor and toe at 0 dB (the defaults), so that the gain is the curve: 0 at the heel, 1 at the toe.
class AudioPath : public ProcessorTest
{
protected:
    // The pedal is set before prepareToPlay because preparing snaps the gain to the current
    // target, so each test starts from a settled gain with no ramp pending.
    void prepareWithPedal (float pedal, double sampleRate = 48000.0)
    {
        setFromHost (ParameterIDs::pedal, pedal);
        processor.prepareToPlay (sampleRate, 512);
    }
};

TEST_F (AudioPath, RampsFromHeelToToeOver20MsAt48k)
{
    // Settled at the heel, gain 0; the move to the toe then ramps over 960 samples, since 48000 ×
    // 0.02 = 960.
    prepareWithPedal (0.0f);
    setFromHost (ParameterIDs::pedal, 1.0f);
    const auto gains = processGains (2000);

    // The first processed sample already carries one step, 1/960 of the way, not the start value.
    EXPECT_EQ (gains[0], 1.0f / 960.0f);
    EXPECT_NEAR (gains[479], 0.5f, 1.0e-5f); // the rounding of 480 additions
    EXPECT_LT (gains[958], 1.0f);
    // Sample 959 is the 960th step and lands exactly on the target, while 958 is still one step
    // short.
    EXPECT_EQ (gains[959], 1.0f);
    EXPECT_TRUE (sameSamples (gains, referenceRamp (0.0f, 1.0f, 960, 2000)));
}

// One sample rate and the ramp length in samples it must produce.
struct RateCase
{
    double sampleRate;
    int rampLength;
};

// Names each instance by its rate in the test output.
void PrintTo (const RateCase& c, std::ostream* stream) { *stream << c.sampleRate << " Hz"; }

class RampLength : public AudioPath,
                   public testing::WithParamInterface<RateCase> {};

// The ramp starts settled at the toe and ramps down to the heel, so the length is checked on a
// falling ramp.
TEST_P (RampLength, IsTwentyMillisecondsRoundedDown)
{
    prepareWithPedal (1.0f, GetParam().sampleRate);
    setFromHost (ParameterIDs::pedal, 0.0f);
    const auto length = GetParam().rampLength;
    // The 64 extra samples check that the gain holds at the target once the ramp has ended.
    const auto gains = processGains (length + 64);

    EXPECT_TRUE (sameSamples (gains, referenceRamp (1.0f, 0.0f, length, length + 64)));
}

// Lengths are 20 ms rounded down: 48000 × 0.02 = 960, 44100 × 0.02 = 882, 22050 × 0.02 = 441, and
// 11025 × 0.02 = 220.5, which becomes 220.
INSTANTIATE_TEST_SUITE_P (Processor, RampLength, testing::Values (RateCase { 48000.0, 960 }, RateCase { 44100.0, 882 },
                                                                  RateCase { 22050.0, 441 }, RateCase { 11025.0, 220 }));

class Channels : public AudioPath,
                 public testing::WithParamInterface<int> {};

// Every channel is multiplied by the same gain at the same sample, whatever it carries.
TEST_P (Channels, ShareOneRamp)
{
    const auto numChannels = GetParam();
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    // Input and output get the same mono or stereo set before preparing; the assertion stops the
    // test if the layout is refused.
    ASSERT_TRUE (processor.setBusesLayout ({ { set }, { set } }));
    prepareWithPedal (0.2f);
    // The gain for pedal 0.2 after preparation is where the ramp starts; targetGain read after the
    // move gives its end.
    const auto from = targetGain();
    setFromHost (ParameterIDs::pedal, 0.9f);

    constexpr int numSamples = 1500;
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    // The fixed seed keeps the input repeatable; nextFloat × 2 − 1 spans [-1, 1).
    juce::Random random (7);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    // Copy of the input, kept because process overwrites the buffer in place.
    const auto input = buffer;
    process (buffer);
    const auto gains = referenceRamp (from, targetGain(), 960, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        std::vector<float> expected, actual;

        for (int i = 0; i < numSamples; ++i)
        {
            // The expected output is the input times the one gain at that index, the same on every
            // channel.
            expected.push_back (input.getSample (ch, i) * gains[(size_t) i]);
            actual.push_back (buffer.getSample (ch, i));
        }

        EXPECT_TRUE (sameSamples (actual, expected)) << "channel " << ch;
    }
}

// Names the instances Mono and Stereo instead of by number.
INSTANTIATE_TEST_SUITE_P (Processor, Channels, testing::Values (1, 2),
                          [] (const auto& info) { return info.param == 1 ? "Mono" : "Stereo"; });

TEST_F (AudioPath, NewTargetMidRampStartsAFullRampFromWhereItWas)
{
    prepareWithPedal (0.0f);
    setFromHost (ParameterIDs::pedal, 1.0f);
    // Half of the 960-sample ramp, ending at about 0.5.
    const auto first = processGains (480);
    setFromHost (ParameterIDs::pedal, 0.5f);
    const auto second = processGains (1500);

    const auto expectedFirst = referenceRamp (0.0f, 1.0f, 960, 480);
    EXPECT_TRUE (sameSamples (first, expectedFirst));
    // The retarget starts a new full 960-sample ramp from the last gain reached, not the 480
    // samples left of the old one.
    EXPECT_TRUE (sameSamples (second, referenceRamp (expectedFirst.back(), targetGain(), 960, 1500)));
}

TEST_F (AudioPath, TargetChangeWithinFloatEpsilonDoesNotRestartTheRamp)
{
    prepareWithPedal (0.0f);
    setFromHost (ParameterIDs::pedal, 0.9925f);
    const auto target = targetGain();
    const auto first = processGains (300);

    // A small taper change moves the target gain by no more than one float epsilon relative to it;
    // the two assertions prove that the change is real but that small.
    setFromHost (ParameterIDs::curveTaper, -0.339f);
    const auto nudged = targetGain();
    ASSERT_NE (nudged, target);
    ASSERT_LE (std::abs (nudged - target), FLT_EPSILON * std::max (nudged, target));

    // The ramp must carry on to the old target as if nothing had changed: 300 + 1000 samples match
    // one unbroken 1300-sample ramp.
    EXPECT_TRUE (sameSamples (concatenate (first, processGains (1000)), referenceRamp (0.0f, target, 960, 1300)));
}

TEST_F (AudioPath, PrepareToPlaySnapsToTheCurrentParameters)
{
    prepareWithPedal (0.0f);
    // A ramp toward the toe is still running when preparation happens again at a new rate.
    processGains (100);
    setFromHost (ParameterIDs::pedal, 1.0f);
    processGains (100);
    processor.prepareToPlay (44100.0, 512);

    // After prepareToPlay no ramp is left, and every sample is already at the toe's gain of 1.
    EXPECT_TRUE (sameSamples (processGains (500), std::vector<float> (500, 1.0f)));
}

TEST_F (AudioPath, HeelAtTheFloorIsExactSilenceAfterTheRampDown)
{
    // Starts from pedal 0.7 so the ramp down begins at a non-zero gain.
    prepareWithPedal (0.7f);
    setFromHost (ParameterIDs::pedal, 0.0f);

    juce::AudioBuffer<float> buffer (2, 2000);
    juce::Random random (3);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 2000; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    process (buffer);

    for (int ch = 0; ch < 2; ++ch)
    {
        // Sample 958 is the last step before 0; from 959 on the gain is exactly 0, so each product
        // compares equal to 0 whatever the input's sign.
        EXPECT_NE (buffer.getSample (ch, 958), 0.0f);

        for (int i = 959; i < 2000; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), 0.0f) << "channel " << ch << ", sample " << i;
    }

    // Once settled, later blocks stay silent.
    EXPECT_TRUE (sameSamples (processGains (256), std::vector<float> (256, 0.0f)));
}

// Before the first prepareToPlay there is no ramp length, so a block starts at its target.
TEST_F (AudioPath, WithoutPrepareToPlayEveryTargetIsTakenAtOnce)
{
    // The pedal defaults to 1, so the gain is 1; a move to the heel is then taken at once, with no
    // ramp.
    EXPECT_TRUE (sameSamples (processGains (64), std::vector<float> (64, 1.0f)));
    setFromHost (ParameterIDs::pedal, 0.0f);
    EXPECT_TRUE (sameSamples (processGains (64), std::vector<float> (64, 0.0f)));
}

TEST_F (AudioPath, EmptyBlockOnlySetsTheTarget)
{
    prepareWithPedal (0.0f);
    setFromHost (ParameterIDs::pedal, 1.0f);
    // Two channels and zero samples.
    juce::AudioBuffer<float> empty (2, 0);
    process (empty);

    // The empty block stores the new target but advances no samples, so current stays 0 and the
    // next 1000 samples follow the whole ramp from its start.
    EXPECT_EQ (processor.getGainRamp().target, 1.0f);
    EXPECT_EQ (processor.getGainRamp().current, 0.0f);
    EXPECT_TRUE (sameSamples (processGains (1000), referenceRamp (0.0f, 1.0f, 960, 1000)));
}

TEST_F (AudioPath, BlockWithoutChannelsStillAdvancesTheRamp)
{
    prepareWithPedal (0.0f);
    setFromHost (ParameterIDs::pedal, 1.0f);
    // No channels but 480 samples: the ramp still takes 480 steps even though nothing is written.
    juce::AudioBuffer<float> noChannels (0, 480);
    process (noChannels);

    const auto expected = referenceRamp (0.0f, 1.0f, 960, 1000);
    // The next 520 samples continue from sample 480 of the 1000-sample reference.
    EXPECT_TRUE (sameSamples (processGains (520), { expected.begin() + 480, expected.end() }));
}

TEST_F (AudioPath, DenormalsComeOutAsZeroAndTheCallerKeepsItsFloatingPointMode)
{
    // Every input is a subnormal float: the smallest positive and negative ones, two literals
    // below FLT_MIN, and half of FLT_MIN.
    const float denormals[] = { std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                                1.0e-39f, -5.0e-40f, FLT_MIN * 0.5f };

    // At pedal 1 the gain is 1, so a zero output can only come from denormals being flushed, not
    // from the gain shrinking them; pedal 0.5 covers a gain other than 1.
    for (auto pedal : { 1.0f, 0.5f })
    {
        prepareWithPedal (pedal);
        juce::AudioBuffer<float> buffer (2, (int) std::size (denormals));

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, denormals[i]);

        process (buffer);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                EXPECT_EQ (buffer.getSample (ch, i), 0.0f) << "pedal " << pedal << ", input " << denormals[i];
    }

    // After process returns, the caller must still get denormal results: volatile stops the
    // compiler from folding the product, and half of FLT_MIN stays above 0 only if flush-to-zero
    // is off.
    volatile float tiny = FLT_MIN;
    EXPECT_GT (tiny * 0.5f, 0.0f);
}

// The gain law is only worked out again when one of its inputs changed. Whatever the inputs do (repeats,
// NaN of either sign, infinities, -0, denormals, values far outside the ranges), every output sample must
// carry the bits that evaluating the law afresh every block gives.
TEST_F (AudioPath, OutputMatchesTheGainLawEvaluatedEveryBlockBitForBit)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    // Parameter values: NaN of both signs, infinities, signed zeros, a subnormal, in-range values,
    // near-repeats, and levels far outside their ranges.
    const float values[] { nan, -nan, infinity, -infinity, 0.0f, -0.0f, 1.0e-40f, 0.25f, 0.5f, 0.4999f, 1.0f, 1.5f,
                           -0.3f, -1.0f, -6.0f, -96.0f, -200.0f, 12.0f, 40.0f, 1.0e30f };
    // Input samples mix plain values with signed zeros, a subnormal, an out-of-range value,
    // infinities and NaN, whose products must still match bit for bit.
    const float samples[] { 0.5f, -0.75f, 1.0f, -0.0f, 0.0f, 1.0e-40f, 3.0f, infinity, -infinity, nan };
    // The six inputs of the gain law; each is stored straight into its raw atomic, which skips the
    // parameter's range, so NaN and out-of-range values reach the law unchanged.
    const char* inputs[] { ParameterIDs::pedal, ParameterIDs::invert, ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus };

    for (const juce::int64 seed : { 1, 2, 3 })
    {
        juce::Random random (seed);
        // Each seed starts from a freshly prepared processor and a new reference smoother.
        processor.prepareToPlay (48000.0, 256);

        // The model is a JUCE linear smoother over 0.02 s at 48 kHz, which is 960 steps, started
        // at the current target just as prepareToPlay snaps the processor's gain.
        juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> reference;
        reference.reset (48000.0, 0.02);
        reference.setCurrentAndTargetValue (targetGain());

        for (int block = 0; block < 2000; ++block)
        {
            // Mostly nothing moves; now and then one or more inputs take a value, often the one they hold.
            for (auto* id : inputs)
                if (random.nextInt (6) == 0)
                    processor.getValueTreeState().getRawParameterValue (id)->store (values[random.nextInt ((int) std::size (values))]);

            // nextInt (160) gives 0 to 159 samples, so empty blocks occur too.
            const auto numSamples = random.nextInt (160);
            juce::AudioBuffer<float> buffer (2, numSamples);
            std::vector<std::vector<float>> expected (2);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < numSamples; ++i)
                    buffer.setSample (ch, i, random.nextInt (8) == 0 ? samples[random.nextInt ((int) std::size (samples))]
                                                                     : random.nextFloat() * 2.0f - 1.0f);

            {
                // The expected products are formed with denormals flushed, as the denormal test
                // requires of the processor's output.
                const juce::ScopedNoDenormals noDenormals;
                // The target is set every block even when unchanged; this is the per-block
                // evaluation that the processor's result must agree with.
                reference.setTargetValue (targetGain());

                for (int i = 0; i < numSamples; ++i)
                {
                    const auto gain = reference.getNextValue();

                    for (int ch = 0; ch < 2; ++ch)
                        expected[(size_t) ch].push_back (buffer.getSample (ch, i) * gain);
                }
            }

            process (buffer);

            for (int ch = 0; ch < 2; ++ch)
                ASSERT_TRUE (sameSamples ({ buffer.getReadPointer (ch), buffer.getReadPointer (ch) + numSamples }, expected[(size_t) ch]))
                    << "seed " << seed << ", block " << block << ", channel " << ch;
        }
    }
}
}
