// Program Change: the audio thread moves the sound to a preset at the message's sample, and the processor's
// timer then applies that preset to the parameters.
#include "Programs.h"

#include <algorithm>

Programs::Shaping Programs::shapingOf (const ShapingPreset& preset) const
{
    const auto values = parameterValuesOf (preset);
    std::array<float, std::tuple_size_v<decltype (values)>> heldValues {};

    for (size_t i = 0; i < values.size(); ++i)
        if (const auto* parameter = parameters.getParameter (values[i].first))
            heldValues[i] = ParameterGestures::valueHeldAfterWriting (*parameter, values[i].second);

    return { heldValues[0], heldValues[1], heldValues[2], heldValues[3], heldValues[4] };
}

//==============================================================================
void Programs::readUserPresets()
{
    userPresetsToRead.store (false);
    publishUserPresets (UserPresetLibrary().list().presets);
}

void Programs::readUserPresetsIfAsked()
{
    if (userPresetsToRead.load())
        readUserPresets();
}

void Programs::publishUserPresets (const std::vector<UserPresetLibrary::StoredPreset>& presets)
{
    // Presets past what Program Change reaches are left out; the selector still lists them.
    const auto count = std::min (presets.size(), (size_t) std::max (0, maximumUserPresets()));
    std::vector<UserPresetLibrary::StoredPreset> reachable (presets.begin(), presets.begin() + (std::ptrdiff_t) count);
    std::vector<Shaping> values;

    for (const auto& stored : reachable)
        values.push_back (shapingOf (stored.preset));

    userPresetSnapshots.publish (std::move (reachable), std::move (values));
    userPresetSnapshots.freeUnused ([this]() -> std::optional<std::uint32_t>
    {
        const auto key = pendingEntry.load();
        return key == noEntry ? std::nullopt : std::optional (generationOf (key));
    });
}

//==============================================================================
int Programs::entryForProgramChange (int program) const noexcept
{
    if (program < 0)
        return -1;

    const auto numUserPresets = userPresetsInUse != nullptr ? (int) userPresetsInUse->values.size() : 0;
    return program < (int) shapings.size() + numUserPresets ? program : -1;
}

void Programs::holdEntry (int entry) noexcept
{
    const auto numFactory = (int) shapings.size();
    jassert (entry >= 0 && entryForProgramChange (entry) == entry);

    held = entry < numFactory ? shapings[(size_t) entry] : userPresetsInUse->values[(size_t) (entry - numFactory)];
    heldKey = keyOf (entry < numFactory || userPresetsInUse == nullptr ? 0 : userPresetsInUse->generation, entry);

    // An entry the timer applied before this message no longer counts as its arrival.
    appliedEntry.store (noEntry, std::memory_order_relaxed);
    pendingEntry.store (heldKey);
}

void Programs::followShapingParameters() noexcept
{
    // Loaded before they are exchanged: a block in which nothing happened pays no atomic write.
    if (shapingMovedOutside.load (std::memory_order_relaxed) && shapingMovedOutside.exchange (false, std::memory_order_acquire))
        heldKey = noEntry;
    else if (heldKey != noEntry && appliedEntry.load (std::memory_order_relaxed) != noEntry
             && appliedEntry.exchange (noEntry, std::memory_order_acquire) == heldKey)
        heldKey = noEntry;  // the parameters hold the entry's values now: nothing moves from here on
}

void Programs::flushProgramChange()
{
    const auto key = pendingEntry.exchange (noEntry);

    if (key == noEntry)
        return;

    const auto entry = entryOf (key);

    if (isFactoryPreset (entry))
    {
        selectFactoryPreset (entry);
    }
    else if (const auto* stored = userPresetSnapshots.find (generationOf (key), entry - getNumFactoryPresets()))
    {
        // The snapshot's values, which the audio already plays, even if the file has gone or changed since.
        userPresetFromProgramChange = *stored;
        selectUserPreset (stored->preset);
    }

    appliedEntry.store (key, std::memory_order_release);
}

int Programs::pendingProgramChange() const noexcept
{
    return entryOf (pendingEntry.load());
}

std::optional<UserPresetLibrary::StoredPreset> Programs::takeUserPresetFromProgramChange()
{
    return std::exchange (userPresetFromProgramChange, std::nullopt);
}

void Programs::dropProgramChange() noexcept
{
    // A Program Change the timer has not applied yet is older than this move, so it is dropped rather
    // than applied on top of it; the sound follows the parameters again.
    pendingEntry.store (noEntry, std::memory_order_release);
    shapingMovedOutside.store (true, std::memory_order_release);
}
