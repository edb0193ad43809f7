#pragma once

#include "ParameterGestures.h"

#include <juce_core/juce_core.h>

#include <atomic>

// The editor's "Host Control" badge: lit for a moment after the host moves the pedal, put out at once by
// the editor's or Direct MIDI's moves, and left alone by the moves a restored state makes. Times are
// juce::Time::currentTimeMillis(); any thread that moves the pedal notes it, the editor's timer reads it.
class HostControlIndicator
{
public:
    void noteMove (ParameterChangeSource source, juce::int64 nowMs) noexcept
    {
        if (nowMs >= holdOffUntilMs.load())
            litUntilMs.store (source == ParameterChangeSource::host ? nowMs + holdMs : 0);
    }

    // A restore moves the pedal as the host would: those moves light nothing for a while.
    void holdOff (juce::int64 nowMs) noexcept { holdOffUntilMs.store (nowMs + restoreHoldOffMs); }

    bool isLit (juce::int64 nowMs) const noexcept { return nowMs < litUntilMs.load(); }
    juce::int64 getLitUntil() const noexcept { return litUntilMs.load(); }
    juce::int64 getHeldOffUntil() const noexcept { return holdOffUntilMs.load(); }

    static constexpr int holdMs = 750;
    static constexpr int restoreHoldOffMs = 1000;

private:
    std::atomic<juce::int64> holdOffUntilMs { 0 };
    std::atomic<juce::int64> litUntilMs { 0 };
};
