/*
 * Checks the processor's host-control indicator, a wall-clock "lit until" time in milliseconds. A
 * host move of the pedal sets it about 750 ms ahead, while an editor or direct-MIDI move sets it
 * to 0. During a hold-off of about one second after a state restore it is left alone, and shaping
 * parameters never touch it. The tests use ProcessorFixture helpers to set values as the host,
 * save and restore state, and force the lit and held-off times, then read them back through
 * getHostControl(). Each timed check reads the clock before and after the call, because the
 * expected time can only be bracketed, not known exactly.
 */
#include "ProcessorFixture.h"
#include "ParameterIDs.h"

namespace
{
class HostControlIndicatorTest : public ProcessorFixture
{
protected:
    // Wall-clock milliseconds, the same scale on which getLitUntil and getHeldOffUntil are
    // compared.
    static juce::int64 now() { return juce::Time::currentTimeMillis(); }

    // Saves the state at the given pedal value, then moves the pedal away so that the restore has
    // something to change; the indicator must be off before the restore, so later checks on it
    // reflect the restore alone.
    void restoreStateSavedAtPedal (float pedal)
    {
        processor.setPedalFromEditor (pedal);
        const auto block = save();
        // 0.9 differs from the saved value, so the pedal assertion after restore proves the
        // restore took effect.
        processor.setPedalFromEditor (0.9f);
        ASSERT_EQ (processor.getHostControl().getLitUntil(), 0);

        restore (block);
        ASSERT_FLOAT_EQ (valueOf (ParameterIDs::pedal), pedal);
    }
};

TEST_F (HostControlIndicatorTest, HostAutomationLightsItFor750Ms)
{
    // For example, if before is 1000 and after is 1002, the lit time must fall between 1750 and
    // 1752.
    const auto before = now();
    setFromHost (ParameterIDs::pedal, 0.5f);
    const auto after = now();

    EXPECT_GE (processor.getHostControl().getLitUntil(), before + 750);
    EXPECT_LE (processor.getHostControl().getLitUntil(), after + 750);
}

TEST_F (HostControlIndicatorTest, EditorMoveTurnsItOffAtOnce)
{
    setFromHost (ParameterIDs::pedal, 0.5f);
    // Drops what the host setup recorded, so only the editor move's events are compared below.
    host.clear();

    processor.setPedalFromEditor (0.3f);

    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 0.3f);
    EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::pedal)),
               (std::vector { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value, HostRecorder::Kind::gestureEnd }));
    EXPECT_EQ (processor.getGestures().currentSource(), ParameterChangeSource::host);
}

TEST_F (HostControlIndicatorTest, RestoreHoldsItOffForOneSecond)
{
    const auto before = now();
    restoreStateSavedAtPedal (0.3f);
    const auto after = now();

    EXPECT_GE (processor.getHostControl().getHeldOffUntil(), before + 1000);
    EXPECT_LE (processor.getHostControl().getHeldOffUntil(), after + 1000);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);

    // Still inside the hold-off, so a host move must not light the indicator.
    setFromHost (ParameterIDs::pedal, 0.7f);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
}

TEST_F (HostControlIndicatorTest, HostMovesLightItAgainOnceTheHoldOffHasPassed)
{
    restoreStateSavedAtPedal (0.3f);
    // Puts the hold-off one millisecond in the past, so the next host move counts as after it
    // without a one-second wait.
    holdOffHostControlUntil (now() - 1);

    setFromHost (ParameterIDs::pedal, 0.7f);

    EXPECT_GT (processor.getHostControl().getLitUntil(), now());
}

struct SourceCase
{
    const char* name;
    ParameterChangeSource source;
    bool lights;
};

// Lets GoogleTest print a case by its name in failure messages.
void PrintTo (const SourceCase& c, std::ostream* stream) { *stream << c.name; }

class HostIndicator : public HostControlIndicatorTest,
                      public testing::WithParamInterface<SourceCase>
{
protected:
    void movePedalFrom (ParameterChangeSource source, float value)
    {
        // Every case goes through the same gesture path and differs only in the source passed
        // along.
        processor.getGestures().set (&parameter (ParameterIDs::pedal), value, source);
    }

    // A marker time: reading 12345 means "left alone", 0 means "put out", and a time near now
    // means "lit again".
    static constexpr juce::int64 earlierValue = 12345;
};

TEST_P (HostIndicator, LightsForHostMovesAndGoesOutForTheEditorsAndMidis)
{
    // Lighting it first means the non-host cases must actively put it out to reach 0.
    lightHostControlUntil (earlierValue);
    const auto before = now();
    movePedalFrom (GetParam().source, 0.4f);
    const auto after = now();
    const auto until = processor.getHostControl().getLitUntil();

    if (GetParam().lights)
    {
        EXPECT_GE (until, before + 750);
        EXPECT_LE (until, after + 750);
    }
    else
    {
        EXPECT_EQ (until, 0);
    }
}

TEST_P (HostIndicator, StaysAsItWasWithinTheHoldOff)
{
    lightHostControlUntil (earlierValue);
    // A 60-second hold-off outlasts the whole test, so no source may change the marker.
    holdOffHostControlUntil (now() + 60000);
    movePedalFrom (GetParam().source, 0.4f);

    EXPECT_EQ (processor.getHostControl().getLitUntil(), earlierValue);
}

INSTANTIATE_TEST_SUITE_P (Processor, HostIndicator, testing::Values (
    SourceCase { "Host", ParameterChangeSource::host, true },
    SourceCase { "Editor", ParameterChangeSource::editor, false },
    SourceCase { "DirectMidi", ParameterChangeSource::directMidi, false }),
    [] (const auto& info) { return std::string (info.param.name); });

// Only the pedal's moves light it or put it out; a shaping parameter, lit or not, leaves it as it was.
struct ShapingEdit
{
    const char* id;
    float value, then;
};

void PrintTo (const ShapingEdit& c, std::ostream* stream) { *stream << c.id; }

class ShapingParameter : public HostControlIndicatorTest,
                         public testing::WithParamInterface<ShapingEdit> {};

TEST_P (ShapingParameter, LeavesItAsItWas)
{
    // Starting from off shows a shaping move doesn't light the indicator; then the 777 marker
    // shows a second, different value doesn't clear or relight it either.
    setFromHost (GetParam().id, GetParam().value);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);

    lightHostControlUntil (777);
    setFromHost (GetParam().id, GetParam().then);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 777);
}

INSTANTIATE_TEST_SUITE_P (HostControl, ShapingParameter, testing::Values (
    ShapingEdit { ParameterIDs::heelDb, -20.0f, -30.0f },
    ShapingEdit { ParameterIDs::toeDb, -3.0f, -6.0f },
    ShapingEdit { ParameterIDs::curveTaper, 0.5f, -0.5f },
    ShapingEdit { ParameterIDs::curveFocus, 0.5f, -0.5f },
    ShapingEdit { ParameterIDs::invert, 1.0f, 0.0f }),
    [] (const auto& info) { return std::string (info.param.id); });
}
