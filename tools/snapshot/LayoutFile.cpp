#include "LayoutFile.h"

namespace
{
juce::String quoted (const juce::String& name)
{
    return juce::JSON::toString (name);
}

juce::String toJson (juce::Rectangle<int> r)
{
    return "[" + juce::StringArray { juce::String (r.getX()), juce::String (r.getY()), juce::String (r.getWidth()),
                                     juce::String (r.getHeight()) }.joinIntoString (", ") + "]";
}

// One member per line, so that layouts at two sizes compare well side by side.
juce::String toJsonObject (const juce::StringArray& members)
{
    return "{\n    " + members.joinIntoString (",\n    ") + "\n  }";
}
}

juce::String describeLayoutAsJson (const TreadmoorAudioProcessorEditor& editor)
{
    juce::StringArray bounds, visible;

    // The children that have member names; the framework's own (tooltip window, corner resizer) have none.
    for (auto* child : editor.getChildren())
    {
        if (const auto name = child->getComponentID(); name.isNotEmpty())
        {
            bounds.add (quoted (name) + ": " + toJson (child->getBounds()));
            visible.add (quoted (name) + ": " + (child->isVisible() ? "true" : "false"));
        }
    }

    for (const auto& [name, rectangle] : editor.getLayoutRectangles())
        bounds.add (quoted (name) + ": " + toJson (rectangle));

    return "{\n  \"size\": [" + juce::String (editor.getWidth()) + ", " + juce::String (editor.getHeight()) + "],\n"
           + "  \"bounds\": " + toJsonObject (bounds) + ",\n"
           + "  \"visible\": " + toJsonObject (visible) + "\n}";
}
