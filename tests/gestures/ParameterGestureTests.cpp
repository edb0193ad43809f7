#include "ProcessorTest.h"
#include "ParameterIDs.h"

#include <limits>

// The editor's pedal as the host sees it: one complete gesture, clamped to the parameter's range, with
// the source handed back to the host once it ends.
namespace
{
struct EditorPedalCase
{
    float position, expected;
};

void PrintTo (const EditorPedalCase& c, std::ostream* stream) { *stream << c.position; }

using EditorPedal = ProcessorTestWith<EditorPedalCase>;

TEST_P (EditorPedal, IsClampedAndReachesTheHostAsOneGesture)
{
    setFromHost (ParameterIDs::pedal, 0.5f);
    const HostRecorder host (processor);
    processor.setPedalFromEditor (GetParam().position);

    auto& pedal = parameter (ParameterIDs::pedal);
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), GetParam().expected);
    using Kind = HostRecorder::Kind;
    ASSERT_EQ (host.parameterEvents.size(), 3u);
    EXPECT_EQ (host.eventsFor (pedal.getParameterIndex()), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));
    EXPECT_EQ (host.parameterEvents[1].value, pedal.getValue());
    EXPECT_EQ (processor.getGestures().currentSource(), ParameterChangeSource::host);
}

INSTANTIATE_TEST_SUITE_P (Processor, EditorPedal, testing::Values (
    EditorPedalCase { 1.7f, 1.0f },
    EditorPedalCase { -0.1f, 0.0f },
    EditorPedalCase { 0.37f, 0.37f },
    EditorPedalCase { 1.0f, 1.0f },
    EditorPedalCase { std::numeric_limits<float>::infinity(), 1.0f },
    EditorPedalCase { std::numeric_limits<float>::quiet_NaN(), 0.0f }));
}
