// Program Change: the audio thread moves the sound to a preset at the message's sample, and the processor's
// timer then applies that preset to the parameters.
#include "Programs.h"

Programs::Shaping Programs::shapingOf (const ShapingPreset& preset) const
{
    const auto values = parameterValuesOf (preset);
    std::array<float, std::tuple_size_v<decltype (values)>> held {};

    for (size_t i = 0; i < values.size(); ++i)
        if (const auto* parameter = parameters.getParameter (values[i].first))
            held[i] = ParameterGestures::valueHeldAfterWriting (*parameter, values[i].second);

    return { held[0], held[1], held[2], held[3], held[4] };
}

int Programs::entryForProgramChange (int program) const noexcept
{
    return juce::isPositiveAndBelow (program, (int) shapings.size()) ? program : -1;
}

void Programs::holdEntry (int entry) noexcept
{
    jassert (juce::isPositiveAndBelow (entry, (int) shapings.size()));
    heldEntry = entry;

    // An entry the timer applied before this message no longer counts as its arrival.
    appliedEntry.store (-1, std::memory_order_relaxed);
    pendingEntry.store (entry, std::memory_order_release);
}

void Programs::followShapingParameters() noexcept
{
    // Loaded before they are exchanged: a block in which nothing happened pays no atomic write.
    if (shapingMovedOutside.load (std::memory_order_relaxed) && shapingMovedOutside.exchange (false, std::memory_order_acquire))
        heldEntry = -1;
    else if (heldEntry >= 0 && appliedEntry.load (std::memory_order_relaxed) >= 0
             && appliedEntry.exchange (-1, std::memory_order_acquire) == heldEntry)
        heldEntry = -1;  // the parameters hold the entry's values now: nothing moves from here on
}

void Programs::flushProgramChange()
{
    const auto entry = pendingEntry.exchange (-1, std::memory_order_acquire);

    if (entry < 0)
        return;

    selectFactoryPreset (entry);
    appliedEntry.store (entry, std::memory_order_release);
}

int Programs::pendingProgramChange() const noexcept
{
    return pendingEntry.load();
}

void Programs::dropProgramChange() noexcept
{
    // A Program Change the timer has not applied yet is older than this move, so it is dropped rather
    // than applied on top of it; the sound follows the parameters again.
    pendingEntry.store (-1, std::memory_order_release);
    shapingMovedOutside.store (true, std::memory_order_release);
}
