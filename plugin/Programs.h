#pragma once

#include "LockedString.h"
#include "ParameterGestures.h"
#include "ShapingPreset.h"
#include "ShapingValues.h"
#include "UserPresetSnapshots.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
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
    // Program Change n selects entry n + 1 of the preset selector's list: the factory presets, then the
    // player's presets in the selector's order, from the snapshot of the folder last read.

    // The five shaping values as the parameters hold them once a preset is applied.
    using Shaping = ShapingValues;

    // Program Change addresses 128 entries: the factory presets, then at most this many user presets.
    int maximumUserPresets() const noexcept { return 128 - getNumFactoryPresets(); }

    // Message thread: reads the presets folder and publishes it for Program Change. Done at construction,
    // and whenever the editor has read the folder (publishUserPresets), or a restored state asked for it.
    void readUserPresets();
    // Message thread: publishes a listing of the folder already read, in the selector's order.
    void publishUserPresets (const std::vector<UserPresetLibrary::StoredPreset>& presets);
    // Any thread: the next readUserPresetsIfAsked reads the folder.
    void askToReadUserPresets() noexcept { userPresetsToRead.store (true); }
    // Message thread (the processor's timer): reads the folder if asked to since.
    void readUserPresetsIfAsked();

    // Audio thread, once per block in which a Program Change may select a preset: takes the latest
    // snapshot of the user presets.
    void followUserPresets() noexcept { userPresetsInUse = userPresetSnapshots.acquire(); }
    // Audio thread: the entry a Program Change selects, or -1 past the list's end.
    int entryForProgramChange (int program) const noexcept;
    // Audio thread: holds the sound at the entry's values from here on and leaves the entry for the timer.
    void holdEntry (int entry) noexcept;
    // Audio thread: the values the sound is held at, or nullptr while it follows the parameters.
    const Shaping* heldShaping() const noexcept { return heldKey != noEntry ? &held : nullptr; }
    // Audio thread, once per block before the values are read: lets go of the held entry when the timer has
    // applied it, or when somebody else moved a shaping parameter, selected a preset or restored a state.
    void followShapingParameters() noexcept;

    // Message thread (the processor's timer): applies the last entry a Program Change selected, as host
    // gestures; a user preset as choosing it in the selector does, with the snapshot's values even when
    // its file has gone since.
    void flushProgramChange();
    // The entry the timer has yet to apply, or -1.
    int pendingProgramChange() const noexcept;
    // Message thread: the user preset the timer applied last, with its file, once; for the selector to
    // follow whether that file is still there.
    std::optional<UserPresetLibrary::StoredPreset> takeUserPresetFromProgramChange();
    // Message thread: how many snapshots of the folder are held, for the tests.
    size_t numUserPresetSnapshotsHeld() const noexcept { return userPresetSnapshots.numHeld(); }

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
    void selectUserPreset (const ShapingPreset& preset);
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

    // Program Change. An entry waiting for the timer or applied by it is a key of the entry and the
    // generation of the user preset snapshot the audio thread read it from.
    static constexpr std::uint64_t noEntry = ~std::uint64_t {};
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
    static std::uint64_t keyOf (std::uint32_t generation, int entry) noexcept { return ((std::uint64_t) generation << 32) | (std::uint32_t) entry; }
    static int entryOf (std::uint64_t key) noexcept { return key == noEntry ? -1 : (int) (std::uint32_t) key; }
    static std::uint32_t generationOf (std::uint64_t key) noexcept { return (std::uint32_t) (key >> 32); }

    // The factory presets' values, made once at construction and only read afterwards.
    std::vector<Shaping> shapings;
    UserPresetSnapshots userPresetSnapshots;
    std::atomic<bool> userPresetsToRead { false };
    std::optional<UserPresetLibrary::StoredPreset> userPresetFromProgramChange;  // message thread only
    std::atomic<std::uint64_t> pendingEntry { noEntry };   // for the timer to apply
    std::atomic<std::uint64_t> appliedEntry { noEntry };   // what the timer applied last, for the audio thread
    std::atomic<bool> shapingMovedOutside { false };       // an edit, a selection or a restore came since
    // Audio thread only: the snapshot of this block, and the entry the sound is held at, with its values.
    const UserPresetSnapshots::Snapshot* userPresetsInUse = nullptr;
    std::uint64_t heldKey = noEntry;
    Shaping held;

    JUCE_DECLARE_NON_COPYABLE (Programs)
};
