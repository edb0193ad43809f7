#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

// True if before and now differ at most in one member, so only what that member draws needs repainting.
template <typename State, typename Member>
bool onlyChangedIn (const State& before, const State& now, Member State::*member)
{
    auto changed = before;
    changed.*member = now.*member;
    return changed == now;
}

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

    // What a paint draws: the recorded state. A value may have moved since the tick that recorded it,
    // and the tick after will repaint where it moved; drawing it now inside a small repaint area would
    // mix two states in the view's pixels. Before the first tick there is no record, and now is drawn.
    State toPaint (const State& now) const { return last.value_or (now); }

    // Takes now as shown and, if it differs, repaints the view: where partsOf (before, now) says when
    // nothing but the one member changed, else the whole view.
    template <typename Member, typename Parts>
    void repaintChange (juce::Component& view, const State& now, Member State::*member, Parts&& partsOf)
    {
        const auto before = last;

        if (! changeTo (now))
            return;

        if (! before.has_value() || ! onlyChangedIn (*before, now, member))
        {
            view.repaint();
            return;
        }

        for (const auto& area : partsOf (*before, now))
            view.repaint (area);
    }

private:
    std::optional<State> last;
};

