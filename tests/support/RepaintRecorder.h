#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Records the areas a component asks its window to repaint, its own and its children's, in its own
// coordinates, on their way to the window. What the component draws is unchanged.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    // Starts recording on the component, which owns the recorder from then on.
    static RepaintRecorder& attachTo (juce::Component& component)
    {
        auto* recorder = new RepaintRecorder (component);
        component.setCachedComponentImage (recorder);
        return *recorder;
    }

    const std::vector<juce::Rectangle<int>>& areas() const noexcept { return recorded; }
    bool any() const noexcept { return ! recorded.empty(); }
    void clear() { recorded.clear(); }

    // True if any recorded area overlaps the given one.
    bool touches (juce::Rectangle<int> area) const
    {
        for (const auto& r : recorded)
            if (r.intersects (area))
                return true;

        return false;
    }

    // True if the recorded areas together cover every pixel of the given one.
    bool covers (juce::Rectangle<int> area) const
    {
        juce::RectangleList<int> all;

        for (const auto& r : recorded)
            all.add (r);

        return all.containsRectangle (area);
    }

    // Everything recorded, as one rectangle (empty if nothing was).
    juce::Rectangle<int> bounds() const
    {
        juce::Rectangle<int> all;

        for (const auto& r : recorded)
            all = all.isEmpty() ? r : all.getUnion (r);

        return all;
    }

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }

    bool invalidateAll() override
    {
        recorded.push_back (component.getLocalBounds());
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        recorded.push_back (area);
        return true;
    }

    void releaseResources() override {}

private:
    explicit RepaintRecorder (juce::Component& c) : component (c) {}

    juce::Component& component;
    std::vector<juce::Rectangle<int>> recorded;
};
