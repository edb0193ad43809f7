#include "ProcessorTest.h"
#include "ViewHandleSupport.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

// Each value of the three views as the keyboard and a screen reader reach it: keys and accessibility
// calls go to the value's handle, and the host sees one gesture for each.
namespace
{
using Kind = HostRecorder::Kind;
const std::vector<Kind> oneGesture { Kind::gestureBegin, Kind::value, Kind::gestureEnd };

class ViewHandleTest : public ProcessorTestWith<ViewHandles::Case>
{
protected:
    ViewHandleTest()
    {
        // Room for either level to move both ways without meeting the other.
        setFromHost (ParameterIDs::heelDb, -96.0f);
        setFromHost (ParameterIDs::toeDb, 12.0f);
        host.clear();
    }

    const ViewHandles::Case& c = GetParam();
    std::unique_ptr<juce::Component> view = c.createView (processor);
    ValueHandle& handle = c.handleOf (*view);
    juce::RangedAudioParameter& p = parameter (c.parameterID);
    HostRecorder host { processor };

    std::vector<Kind> events() { return host.eventsFor (p.getParameterIndex()); }

    void setNormalised (float value)
    {
        setFromHost (c.parameterID, p.convertFrom0to1 (value));
        host.clear();
    }

    // Within half the parameter's own step: it snaps every value to that step.
    void expectNormalised (float expected)
    {
        EXPECT_NEAR (rawValue (c.parameterID), p.convertFrom0to1 (expected), 0.51f * p.getNormalisableRange().interval + 1.0e-5f);
    }

    float smallestStep() const
    {
        const auto& range = p.getNormalisableRange();
        return range.interval / (range.end - range.start);
    }
};

INSTANTIATE_TEST_SUITE_P (Values, ViewHandleTest, testing::ValuesIn (ViewHandles::all));

const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);

long countOf (const std::vector<Kind>& kinds, Kind kind)
{
    return std::count (kinds.begin(), kinds.end(), kind);
}
} // namespace

TEST_P (ViewHandleTest, KeysStepTheValueOneGesturePerPress)
{
    const auto stepOf = [this] (float fraction) { return std::max (fraction, smallestStep()); };

    const struct
    {
        const char* name;
        juce::KeyPress key;
        float expected; // normalised, from the middle of the range
    } keys[] = {
        { "up", juce::KeyPress (juce::KeyPress::upKey), 0.5f + stepOf (0.01f) },
        { "right", juce::KeyPress (juce::KeyPress::rightKey), 0.5f + stepOf (0.01f) },
        { "down", juce::KeyPress (juce::KeyPress::downKey), 0.5f - stepOf (0.01f) },
        { "left", juce::KeyPress (juce::KeyPress::leftKey), 0.5f - stepOf (0.01f) },
        { "shift up", juce::KeyPress (juce::KeyPress::upKey, shift, 0), 0.5f + stepOf (0.001f) },
        { "shift left", juce::KeyPress (juce::KeyPress::leftKey, shift, 0), 0.5f - stepOf (0.001f) },
        { "page up", juce::KeyPress (juce::KeyPress::pageUpKey), 0.6f },
        { "page down", juce::KeyPress (juce::KeyPress::pageDownKey), 0.4f },
        { "home", juce::KeyPress (juce::KeyPress::homeKey), 0.0f },
        { "end", juce::KeyPress (juce::KeyPress::endKey), 1.0f },
    };

    for (const auto& k : keys)
    {
        SCOPED_TRACE (k.name);
        setNormalised (0.5f);

        EXPECT_TRUE (handle.keyPressed (k.key));
        expectNormalised (k.expected);
        EXPECT_EQ (events(), oneGesture);
        EXPECT_EQ (host.parameterEvents.size(), 3u) << "nothing else moves";
    }

    // Held down, a key repeats: every press is a gesture of its own, and the steps add up.
    setNormalised (0.5f);

    for (auto i = 0; i < 4; ++i)
        handle.keyPressed (juce::KeyPress (juce::KeyPress::upKey));

    // Each press lands on the parameter's own step, so four may drift by up to half a step each.
    EXPECT_NEAR (rawValue (c.parameterID), p.convertFrom0to1 (0.5f + 4.0f * stepOf (0.01f)), 4.0f * 0.51f * p.getNormalisableRange().interval + 1.0e-5f);
    EXPECT_EQ (countOf (events(), Kind::gestureBegin), 4);
    EXPECT_EQ (countOf (events(), Kind::gestureEnd), 4);
}

TEST_P (ViewHandleTest, KeysTheViewsDoNotUseGoOnToTheHost)
{
    setNormalised (0.5f);
    const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier), alt (juce::ModifierKeys::altModifier),
                            command (juce::ModifierKeys::commandModifier);

    for (const auto& key : { juce::KeyPress (juce::KeyPress::spaceKey), juce::KeyPress ('a'), juce::KeyPress ('r'),
                             juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey),
                             juce::KeyPress (juce::KeyPress::tabKey), juce::KeyPress (juce::KeyPress::tabKey, shift, 0),
                             juce::KeyPress (juce::KeyPress::upKey, ctrl, 0), juce::KeyPress (juce::KeyPress::downKey, alt, 0),
                             juce::KeyPress (juce::KeyPress::homeKey, command, 0), juce::KeyPress ('z', command, 0) })
    {
        SCOPED_TRACE (key.getTextDescription());
        EXPECT_FALSE (handle.keyPressed (key));
    }

    EXPECT_TRUE (host.parameterEvents.empty());
    expectNormalised (0.5f);
}

TEST_P (ViewHandleTest, DeleteAndBackspaceDoWhatADoubleClickDoes)
{
    // A factory preset in force, so the levels have a range to go back to.
    processor.setCurrentProgram (3);
    const auto& preset = processor.getPrograms().getFactoryPreset (3);
    const std::string_view id { c.parameterID };
    const auto isLevel = id == ParameterIDs::heelDb || id == ParameterIDs::toeDb;
    const auto expected = id == ParameterIDs::heelDb ? preset.heelDb
                        : id == ParameterIDs::toeDb  ? preset.toeDb
                                         : p.convertFrom0to1 (p.getDefaultValue());

    for (const auto key : { juce::KeyPress::deleteKey, juce::KeyPress::backspaceKey })
    {
        setFromHost (ParameterIDs::heelDb, -80.0f);
        setFromHost (ParameterIDs::toeDb, 10.0f);
        setNormalised (0.25f);

        EXPECT_TRUE (handle.keyPressed (juce::KeyPress (key)));
        EXPECT_FLOAT_EQ (rawValue (c.parameterID), expected);
        EXPECT_EQ (events(), oneGesture);

        // The levels' double-click puts back both levels of the preset; the others touch only their own.
        EXPECT_EQ (host.parameterEvents.size(), isLevel ? 6u : 3u);
    }
}

TEST_P (ViewHandleTest, IsASliderAScreenReaderCanReadAndSet)
{
    const auto accessible = handle.createAccessibilityHandler();
    ASSERT_NE (accessible, nullptr);
    EXPECT_EQ (accessible->getRole(), juce::AccessibilityRole::slider);
    EXPECT_EQ (accessible->getTitle(), c.title);

    auto* value = accessible->getValueInterface();
    ASSERT_NE (value, nullptr);
    EXPECT_FALSE (value->isReadOnly());

    // Read as the host shows it.
    setFromHost (c.parameterID, c.sample);
    EXPECT_EQ (value->getCurrentValueAsString(), c.sampleText);
    EXPECT_NEAR (value->getCurrentValue(), c.sample, 1.0e-4);

    // The range in the host's units, stepped as an arrow key steps.
    const auto range = value->getRange();
    const auto& parameterRange = p.getNormalisableRange();
    ASSERT_TRUE (range.isValid());
    EXPECT_FLOAT_EQ ((float) range.getMinimumValue(), parameterRange.start);
    EXPECT_FLOAT_EQ ((float) range.getMaximumValue(), parameterRange.end);
    EXPECT_NEAR (range.getInterval(), std::max (0.01f, smallestStep()) * (parameterRange.end - parameterRange.start), 1.0e-6);

    // Set, incremented and decremented as a platform's accessibility layer does, each one gesture.
    setNormalised (0.5f);
    const auto middle = p.convertFrom0to1 (0.5f);
    value->setValue (middle + range.getInterval());
    expectNormalised (0.5f + std::max (0.01f, smallestStep()));
    EXPECT_EQ (events(), oneGesture);

    host.clear();
    const auto afterIncrement = value->getCurrentValue();
    value->setValue (afterIncrement - range.getInterval());
    EXPECT_NEAR (rawValue (c.parameterID), afterIncrement - range.getInterval(), 0.51f * parameterRange.interval + 1.0e-5f);
    EXPECT_EQ (events(), oneGesture);

    // Typed as text in the host's units; beyond the range it stops at the end.
    host.clear();
    value->setValueAsString (c.sampleText);
    EXPECT_NEAR (rawValue (c.parameterID), c.sample, 0.51f * parameterRange.interval + 1.0e-5f);
    EXPECT_EQ (events(), oneGesture);

    value->setValue (parameterRange.end + 100.0);
    EXPECT_FLOAT_EQ (rawValue (c.parameterID), parameterRange.end);
}
