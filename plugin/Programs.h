#pragma once

#include "LockedString.h"
#include "ParameterGestures.h"
#include "ShapingPreset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <vector>

// The factory presets and which preset the sound is in: the one chosen last, whether an edit has left it,
// and the name of a user preset in force. Applying a preset writes its five shaping values as host
// gestures; a double-click in the curve or the level range view puts back part of the last factory preset.
// Read by the editor's timer and by the parameter listener, which runs on whatever thread moved a
// parameter, while a host may select programs or restore states on its own threads.
class Programs
{
public:
    // onProgramChanged tells the host that the program in force changed.
    Programs (juce::AudioProcessorValueTreeState& parameters, ParameterGestures& gestures,
              std::vector<ShapingPreset> factoryPresets, std::function<void()> onProgramChanged);

    // The ten factory presets the plug-in ships.
    static std::vector<ShapingPreset> factoryTable();

    //==============================================================================
    int getNumFactoryPresets() const noexcept { return (int) factoryPresets.size(); }
    // Index from 0 to getNumFactoryPresets() - 1.
    const ShapingPreset& getFactoryPreset (int index) const noexcept;
    // Message thread: a host renaming a program renames the factory preset for this instance.
    void renameFactoryPreset (int index, const juce::String& newName);

    // Applies a factory preset and makes it the program in force; an index outside the table is ignored.
    void select (int index);
    // Applies a player's preset as a factory preset is applied, and puts its name in force.
    void applyUserPreset (const ShapingPreset& preset);
    // Names the sound in force after a user preset, as a restored state does; the values stay as they are.
    void setUserPresetName (const juce::String& name);

    // The program the host is told of: the factory preset in force, or the first when there is none.
    int getHostProgram() const noexcept;

    // The name of what is in force: the factory preset, else the user preset; empty for custom settings.
    juce::String shownName() const;

    // A shaping parameter changed: unless a preset or a state is being applied, the sound has left the
    // program in force.
    void markEdited();

    // Put back the level range, or the curve's shape, of the factory preset chosen last, as host gestures
    // (edits like any other). False, and nothing written, while a user preset or no factory preset is in force.
    bool restoreRange();
    bool restoreShape();

    //==============================================================================
    // Writes the program properties into a state about to be saved.
    void write (juce::ValueTree& state) const;
    // Runs replaceParameters, whose writes are no edits, then reads the program properties of the restored
    // state: a stored factory preset stays in force only while the parameters still hold its values.
    void restore (const juce::ValueTree& state, const std::function<void()>& replaceParameters);

    //==============================================================================
    // What the editor and the tests read.
    struct Status
    {
        int current = 0;             // the factory preset in force; -1: none (edited, a user preset, custom)
        int lastFactoryPreset = 0;   // the factory preset a double-click puts back; -1: none
        juce::String userPresetName; // the user preset in force; empty: none

        bool operator== (const Status&) const = default;
    };

    Status status() const;

private:
    void apply (const ShapingPreset& preset);
    const ShapingPreset* lastFactoryPresetToRestore() const;
    int resolveRestoredProgram (int candidate) const;
    bool isFactoryPreset (int index) const noexcept { return juce::isPositiveAndBelow (index, getNumFactoryPresets()); }

    juce::AudioProcessorValueTreeState& parameters;
    ParameterGestures& gestures;
    std::vector<ShapingPreset> factoryPresets;
    const std::function<void()> onProgramChanged;

    std::atomic<int> currentProgram { 0 };
    std::atomic<int> lastSelectedFactoryPreset { 0 };
    LockedString userPresetName;
    // Set while a preset or a state writes the parameters, so that the listener takes none of it for an edit.
    std::atomic<bool> isApplyingPreset { false };

    JUCE_DECLARE_NON_COPYABLE (Programs)
};
