#pragma once

#include <juce_core/juce_core.h>

// A string shared by threads that may block: one writes it (a host restoring state on its own
// thread) while another reads it (the editor's timer). A juce::String itself is not safe for that.
// The audio thread never touches it, so a short lock keeps the audio path lock-free.
class LockedString
{
public:
    LockedString& operator= (const juce::String& newValue)
    {
        const juce::SpinLock::ScopedLockType lock (mutex);
        value = newValue;
        return *this;
    }

    juce::String get() const
    {
        const juce::SpinLock::ScopedLockType lock (mutex);
        return value;
    }

    operator juce::String() const { return get(); }

    bool isEmpty() const { return get().isEmpty(); }
    bool isNotEmpty() const { return get().isNotEmpty(); }

private:
    mutable juce::SpinLock mutex;
    juce::String value;
};
