#pragma once

#include "ShapingValues.h"
#include "UserPresetLibrary.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The player's presets as Program Change reaches them. The message thread reads the folder and publishes
// an immutable snapshot; the audio thread takes the latest at the start of a block that may select one,
// without allocating or locking, and reads only its values. A snapshot that is no longer the latest is
// freed on the message thread once the audio thread has moved past it and no Program Change waiting for
// the timer refers to it (the audio thread announces the one it reads, and checks that it is still the
// latest after announcing it, so the message thread never frees one in use).
class UserPresetSnapshots
{
public:
    struct Snapshot
    {
        std::uint32_t generation = 0;  // 1 for the first snapshot published, then counting up
        std::vector<UserPresetLibrary::StoredPreset> presets;  // the message thread's: names and files
        std::vector<ShapingValues> values;  // the audio thread's: presets[i] as the parameters hold it
    };

    UserPresetSnapshots() = default;
    ~UserPresetSnapshots();

    // Message thread: makes these presets, in the selector's order, the latest snapshot. values[i] holds
    // presets[i] as the parameters hold it once applied.
    void publish (std::vector<UserPresetLibrary::StoredPreset> presets, std::vector<ShapingValues> values);

    // Audio thread: the latest snapshot, or nullptr before the first; valid until the next call.
    const Snapshot* acquire() noexcept;

    // Message thread: a preset of a snapshot not yet freed, or nullptr.
    const UserPresetLibrary::StoredPreset* find (std::uint32_t generation, int index) const;

    // Message thread: frees the snapshots that are neither the latest, nor in the audio thread's hands, nor
    // the one the waiting Program Change came from (pendingGeneration, read after the audio thread's).
    void freeUnused (const std::function<std::optional<std::uint32_t>()>& pendingGeneration);

    // Message thread: how many snapshots are held, the latest included.
    size_t numHeld() const noexcept { return held.size(); }

private:
    std::atomic<const Snapshot*> latest { nullptr };
    std::atomic<const Snapshot*> inUse { nullptr };
    std::vector<std::unique_ptr<Snapshot>> held;  // message thread only
    std::uint32_t nextGeneration = 1;

    JUCE_DECLARE_NON_COPYABLE (UserPresetSnapshots)
};
