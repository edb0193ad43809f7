#pragma once

#include <optional>

// What a view last asked the window to show. The editor's timer reads everything afresh on each tick
// and repaints a view only when that differs from its record, so a window with nothing moving costs
// nothing to keep open.
template <typename State>
class ShownRecord
{
public:
    // Takes now as what the view shows from here on; true if that differs from what it showed.
    bool changeTo (const State& now)
    {
        if (last == now)
            return false;

        last = now;
        return true;
    }

    // A paint drew now, perhaps only inside a part of the view. When that is not the recorded state,
    // the view's pixels may mix two states, and only a whole repaint on the next tick makes them one.
    void notePainted (const State& now)
    {
        if (last != now)
            last.reset();
    }

    const std::optional<State>& get() const noexcept { return last; }

private:
    std::optional<State> last;
};

// True if before and now differ at most in one member, so only what that member draws needs repainting.
template <typename State, typename Member>
bool onlyChangedIn (const State& before, const State& now, Member State::*member)
{
    auto changed = before;
    changed.*member = now.*member;
    return changed == now;
}
