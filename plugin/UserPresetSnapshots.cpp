// Publishing the player's presets to the audio thread, and freeing what it no longer reads.
#include "UserPresetSnapshots.h"

#include <algorithm>

UserPresetSnapshots::~UserPresetSnapshots() = default;

void UserPresetSnapshots::publish (std::vector<UserPresetLibrary::StoredPreset> presets, std::vector<ShapingValues> values)
{
    jassert (presets.size() == values.size());
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->generation = nextGeneration++;
    snapshot->presets = std::move (presets);
    snapshot->values = std::move (values);

    latest.store (snapshot.get());
    held.push_back (std::move (snapshot));
}

const UserPresetSnapshots::Snapshot* UserPresetSnapshots::acquire() noexcept
{
    // Announced, then checked to be still the latest: once the check passes, the message thread sees the
    // announcement before it could free this snapshot. Repeats only while a publish races the block.
    auto* snapshot = latest.load();

    for (;;)
    {
        inUse.store (snapshot);
        auto* again = latest.load();

        if (again == snapshot)
            return snapshot;

        snapshot = again;
    }
}

const UserPresetLibrary::StoredPreset* UserPresetSnapshots::find (std::uint32_t generation, int index) const
{
    for (const auto& snapshot : held)
        if (snapshot->generation == generation)
            return juce::isPositiveAndBelow (index, (int) snapshot->presets.size()) ? &snapshot->presets[(size_t) index] : nullptr;

    return nullptr;
}

void UserPresetSnapshots::freeUnused (const std::function<std::optional<std::uint32_t>()>& pendingGeneration)
{
    // In this order: a Program Change the audio thread records from a snapshot it has since left was
    // recorded before it announced the next one, so it is seen here.
    const auto* reading = inUse.load();
    const auto pending = pendingGeneration();
    const auto* newest = latest.load();

    held.erase (std::remove_if (held.begin(), held.end(), [&] (const std::unique_ptr<Snapshot>& snapshot)
                {
                    return snapshot.get() != newest && snapshot.get() != reading && snapshot->generation != pending;
                }),
                held.end());
}
