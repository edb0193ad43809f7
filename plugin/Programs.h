#pragma once

#include "LockedString.h"
#include "ParameterGestures.h"
#include "ShapingPreset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

// The factory presets and which preset the sound is in: the one chosen last, whether an edit has left it,
// and the name of a user preset in force. Applying a preset writes its five shaping values as host
// gestures; a double-click in the curve or the level range view puts back part of the last factory preset.
// Read by the editor's timer and by the parameter listener, which runs on whatever thread moved a
// parameter, while a host may select programs or restore states on its own threads. A Program Change moves
// the sound at its sample on the audio thread; the processor's timer then applies the preset.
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
    // An edit since the preset was chosen still counts (a rename keeps it).
    void setUserPresetName (const juce::String& name);
    // The sound as it is has just been stored as a user preset of that name: that preset is in force, unedited.
    void userPresetStored (const juce::String& name);

    // The five shaping values as the parameters hold them now, as a preset of that name.
    ShapingPreset currentValues (const juce::String& name) const;

    // The program the host is told of: the factory preset in force, or the first when there is none.
    int getHostProgram() const noexcept;

    // The name of what is in force: the factory preset, else the user preset; empty for custom settings.
    juce::String shownName() const;

    // A shaping parameter changed: unless a preset or a state is being applied, the sound has left the
    // program in force, and the user preset in force is edited.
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
    // Program Change n selects entry n of the preset list: the factory presets (user presets are not in
    // the list yet).

    // The five shaping values as the parameters hold them once a preset is applied.
    struct Shaping
    {
        float heelDb = 0.0f, toeDb = 0.0f, curveTaper = 0.0f, curveFocus = 0.0f, invert = 0.0f;
    };

    // Audio thread: the entry a Program Change selects, or -1 past the list's end.
    int entryForProgramChange (int program) const noexcept;
    // Audio thread: holds the sound at the entry's values from here on and leaves the entry for the timer.
    void holdEntry (int entry) noexcept;
    // Audio thread: the values the sound is held at, or nullptr while it follows the parameters.
    const Shaping* heldShaping() const noexcept { return heldEntry >= 0 ? &shapings[(size_t) heldEntry] : nullptr; }
    // Audio thread, once per block before the values are read: lets go of the held entry when the timer has
    // applied it, or when somebody else moved a shaping parameter, selected a preset or restored a state.
    void followShapingParameters() noexcept;

    // Message thread (the processor's timer): applies the last entry a Program Change selected, as host gestures.
    void flushProgramChange();
    // The entry the timer has yet to apply, or -1.
    int pendingProgramChange() const noexcept;

    //==============================================================================
    // What the editor and the tests read.
    struct Status
    {
        int current = 0;             // the factory preset in force; -1: none (edited, a user preset, custom)
        int lastFactoryPreset = 0;   // the factory preset a double-click puts back; -1: none
        juce::String userPresetName; // the user preset in force; empty: none
        bool userPresetEdited = false; // a shaping value changed since that user preset was chosen or stored

        bool operator== (const Status&) const = default;
    };

    Status status() const;

private:
    void selectFactoryPreset (int index);
    void apply (const ShapingPreset& preset);
    std::array<std::pair<const char*, float>, 5> parameterValuesOf (const ShapingPreset& preset) const;
    Shaping shapingOf (const ShapingPreset& preset) const;
    void dropProgramChange() noexcept;
    const ShapingPreset* lastFactoryPresetToRestore() const;
    int resolveRestoredProgram (int candidate) const;
    // A parameter's value as the audio thread reads it.
    float valueOf (const char* id) const;
    bool isFactoryPreset (int index) const noexcept { return juce::isPositiveAndBelow (index, getNumFactoryPresets()); }

    juce::AudioProcessorValueTreeState& parameters;
    ParameterGestures& gestures;
    std::vector<ShapingPreset> factoryPresets;
    const std::function<void()> onProgramChanged;

    std::atomic<int> currentProgram { 0 };
    std::atomic<int> lastSelectedFactoryPreset { 0 };
    LockedString userPresetName;
    // Set by any edit, on whatever thread, without reading the name; only counts while a name is in force,
    // and everything that puts a name in force sets it.
    std::atomic<bool> userPresetEdited { false };
    // Set while a preset or a state writes the parameters, so that the listener takes none of it for an edit.
    std::atomic<bool> isApplyingPreset { false };

    // Program Change. The values of each entry, made once at construction and only read afterwards.
    std::vector<Shaping> shapings;
    std::atomic<int> pendingEntry { -1 };             // for the timer to apply
    std::atomic<int> appliedEntry { -1 };             // what the timer applied last, for the audio thread
    std::atomic<bool> shapingMovedOutside { false };  // an edit, a selection or a restore came since
    int heldEntry = -1;                               // audio thread only

    JUCE_DECLARE_NON_COPYABLE (Programs)
};
