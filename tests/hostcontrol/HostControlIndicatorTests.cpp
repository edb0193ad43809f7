#include "ProcessorFixture.h"
#include "ParameterIDs.h"

namespace
{
class HostControlIndicatorTest : public ProcessorFixture
{
protected:
    static juce::int64 now() { return juce::Time::currentTimeMillis(); }

    void restoreStateSavedAtPedal (float pedal)
    {
        processor.setPedalFromEditor (pedal);
        const auto block = save();
        processor.setPedalFromEditor (0.9f);
        ASSERT_EQ (processor.getHostControl().getLitUntil(), 0);

        restore (block);
        ASSERT_FLOAT_EQ (valueOf (ParameterIDs::pedal), pedal);
    }
};

TEST_F (HostControlIndicatorTest, HostAutomationLightsItFor750Ms)
{
    const auto before = now();
    setFromHost (ParameterIDs::pedal, 0.5f);
    const auto after = now();

    EXPECT_GE (processor.getHostControl().getLitUntil(), before + 750);
    EXPECT_LE (processor.getHostControl().getLitUntil(), after + 750);
}

TEST_F (HostControlIndicatorTest, EditorMoveTurnsItOffAtOnce)
{
    setFromHost (ParameterIDs::pedal, 0.5f);
    host.clear();

    processor.setPedalFromEditor (0.3f);

    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 0.3f);
    EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::pedal)),
               (std::vector { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value, HostRecorder::Kind::gestureEnd }));
    EXPECT_EQ (processor.getGestures().currentSource(), ParameterChangeSource::host);
}

TEST_F (HostControlIndicatorTest, OtherParametersLeaveItAlone)
{
    setFromHost (ParameterIDs::heelDb, -20.0f);
    setFromHost (ParameterIDs::curveTaper, 0.5f);

    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
}

TEST_F (HostControlIndicatorTest, RestoreHoldsItOffForOneSecond)
{
    const auto before = now();
    restoreStateSavedAtPedal (0.3f);
    const auto after = now();

    EXPECT_GE (processor.getHostControl().getHeldOffUntil(), before + 1000);
    EXPECT_LE (processor.getHostControl().getHeldOffUntil(), after + 1000);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);

    setFromHost (ParameterIDs::pedal, 0.7f);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
}

TEST_F (HostControlIndicatorTest, HostMovesLightItAgainOnceTheHoldOffHasPassed)
{
    restoreStateSavedAtPedal (0.3f);
    holdOffHostControlUntil (now() - 1);

    setFromHost (ParameterIDs::pedal, 0.7f);

    EXPECT_GT (processor.getHostControl().getLitUntil(), now());
}
}
