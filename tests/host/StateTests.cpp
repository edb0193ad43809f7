/*
 * For each saved project in the table, the test edits the hosted instance's state tree to a
 * factory preset's shaping values, a pedal position, an optional later change to one parameter,
 * the chosen program and a Direct MIDI assignment. It then saves the host state block, loads a
 * second instance and restores the block into it. The two state trees must match as text, and the
 * restored instance must read back the expected program, the Direct MIDI record and every
 * parameter value.
 */
#include "HostedTreadmoor.h"

#include "FactoryPresets.h"
#include "ParameterIDs.h"

// A project saved by one hosted instance and opened into another keeps everything.
namespace
{
using HostedState = HostedTreadmoor;

// Reads the instance's state tree, recording a failure when there is none; EXPECT_NE is used
// because gtest's ASSERT macros only work in functions returning void.
std::unique_ptr<juce::XmlElement> pluginState (juce::AudioPluginInstance& instance)
{
    auto tree = TreadmoorHost::readPluginState (instance);
    EXPECT_NE (tree, nullptr);
    return tree;
}

struct SavedProject
{
    const char* description;
    int preset;
    const char* changedId;  // a shaping parameter moved after the preset was chosen, or null
    double changedValue;
    // -1 in the rows that move a parameter after the preset was chosen; the others expect the
    // preset itself.
    int expectedProgram;
    std::pair<int, int> pedalRange;  // the Direct MIDI pedal's heel and toe values
};

const SavedProject savedProjects[] {
    { "preset in force",                   5, nullptr,  0.0,   5,  { 0, 127 } },
    { "calibrated pedal",                  5, nullptr,  0.0,   5,  { 3, 124 } },
    { "preset's heel level changed",       8, ParameterIDs::heelDb, -42.5, -1, { 0, 127 } },
    { "preset reversed",                   2, ParameterIDs::invert, 1.0,   -1, { 8, 119 } },
};

TEST_F (HostedState, RestoresIntoAnotherInstanceUnchanged)
{
    for (const auto& project : savedProjects)
    {
        SCOPED_TRACE (project.description);

        editState ([&] (juce::XmlElement& tree)
        {
            // Indexed by the row's preset number, so each number must lie within the factory
            // table.
            const auto& preset = TreadmoorFactoryPresets::table[(size_t) project.preset];
            const std::pair<const char*, double> values[] {
                { ParameterIDs::pedal, 0.3125 }, { ParameterIDs::heelDb, preset.heelDb }, { ParameterIDs::toeDb, preset.toeDb }, { ParameterIDs::curveTaper, preset.curveTaper },
                { ParameterIDs::curveFocus, preset.curveFocus }, { ParameterIDs::invert, preset.invert ? 1.0 : 0.0 },
            };

            // Writing the preset's own values makes the tree match the preset exactly before any
            // row changes one of them.
            for (const auto& [id, value] : values)
                TreadmoorHost::findParameterState (tree, id)->setAttribute ("value", value);

            if (project.changedId != nullptr)
                TreadmoorHost::findParameterState (tree, project.changedId)->setAttribute ("value", project.changedValue);

            tree.setAttribute ("currentProgram", project.preset);
            tree.setAttribute ("lastSelectedFactoryPreset", project.preset);
            auto* directMidi = tree.getChildByName ("DIRECT_MIDI");
            directMidi->setAttribute ("enabled", 1);
            directMidi->setAttribute ("cc", 11);
            directMidi->setAttribute ("channel", 3);
            // Both bounds are removed first so that a full-range row writes neither, and only a
            // calibrated row adds them back.
            directMidi->removeAttribute ("low");
            directMidi->removeAttribute ("high");

            if (project.pedalRange != std::pair { 0, 127 })
            {
                directMidi->setAttribute ("low", project.pedalRange.first);
                directMidi->setAttribute ("high", project.pedalRange.second);
            }
        });

        juce::MemoryBlock savedBlock;
        plugin->getStateInformation (savedBlock);

        auto other = load();
        ASSERT_NE (other, nullptr);
        // The second instance gets only the saved block, never editState, so anything it shows
        // came through the block.
        other->setStateInformation (savedBlock.getData(), (int) savedBlock.getSize());

        const auto saved = pluginState (*plugin);
        const auto restored = pluginState (*other);
        ASSERT_NE (restored, nullptr);

        // Whole-tree text equality first; the checks below then say which part differs when it
        // fails.
        EXPECT_EQ (restored->toString(), saved->toString());
        EXPECT_DOUBLE_EQ (TreadmoorHost::findParameterState (*restored, ParameterIDs::pedal)->getDoubleAttribute ("value"), 0.3125);
        // A row with a changed parameter expects -1 here, while lastSelectedFactoryPreset keeps
        // the preset number.
        EXPECT_EQ (restored->getIntAttribute ("currentProgram"), project.expectedProgram);
        EXPECT_EQ (restored->getIntAttribute ("lastSelectedFactoryPreset"), project.preset);

        const auto* directMidi = restored->getChildByName ("DIRECT_MIDI");
        ASSERT_NE (directMidi, nullptr);
        EXPECT_EQ (directMidi->getStringAttribute ("enabled"), "1");
        EXPECT_EQ (directMidi->getIntAttribute ("cc"), 11);
        EXPECT_EQ (directMidi->getIntAttribute ("channel"), 3);

        // A full range is not written at all, as before pedals had ranges.
        const auto calibrated = project.pedalRange != std::pair { 0, 127 };
        EXPECT_EQ (directMidi->hasAttribute ("low"), calibrated);
        EXPECT_EQ (directMidi->hasAttribute ("high"), calibrated);
        // Defaults of 0 and 127 make a missing bound read as the full range, so row one gives {0,
        // 127} and row two {3, 124}.
        EXPECT_EQ ((std::pair { directMidi->getIntAttribute ("low", 0), directMidi->getIntAttribute ("high", 127) }), project.pedalRange);

        const auto& parameters = plugin->getParameters();
        ASSERT_EQ (other->getParameters().size(), parameters.size());

        // Compared by index; the parameter's name is printed to show which one differs.
        for (int i = 0; i < parameters.size(); ++i)
            EXPECT_FLOAT_EQ (other->getParameters()[i]->getValue(), parameters[i]->getValue()) << parameters[i]->getName (64);
    }
}
}
