/*
 * Builds the Turtle text for the LV2 bundle's factory presets. presets.ttl gets one pset:Preset
 * statement per name, with its label and a state that holds its index. The manifest is split into
 * statements separated by blank lines; those typed as presets are dropped, and one declaration per
 * preset pointing at presets.ttl is appended. Both files build preset URIs through presetUri, so
 * they name each preset the same way.
 */
#include "Lv2PresetTurtle.h"

namespace Lv2PresetTurtle
{
namespace
{
const juce::String prefixes { "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                              "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                              "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                              "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                              "@prefix xsd:   <http://www.w3.org/2001/XMLSchema#> .\n" };

const juce::String presetClass { "\ta pset:Preset ;\n" };

juce::String quoted (const juce::String& text)
{
    // Backslashes are escaped first so that the backslashes added for quotes and newlines are not
    // doubled again: say "hi" becomes "say \"hi\"".
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("\n", "\\n") + "\"";
}

// A manifest is a run of statements with a blank line between each.
juce::StringArray statementsOf (const juce::String& turtle)
{
    juce::StringArray statements;
    auto rest = turtle.replace ("\r\n", "\n");

    while (rest.isNotEmpty())
    {
        // A statement with no blank line after it takes the rest of the text. Runs of four or more
        // newlines leave empty pieces, which the trim reduces to empty strings and
        // removeEmptyStrings drops.
        const auto end = rest.indexOf ("\n\n");
        statements.add (rest.substring (0, end < 0 ? rest.length() : end).trim());
        rest = end < 0 ? juce::String() : rest.substring (end + 2);
    }

    statements.removeEmptyStrings();
    return statements;
}
}

juce::String presetUri (const juce::String& pluginUri, int index)
{
    return pluginUri + ":preset" + juce::String (index + 1);
}

juce::String describePresets (const juce::String& pluginUri, const juce::StringArray& presetNames)
{
    // JUCE's LV2 wrapper selects a program by an int under this key.
    const auto programKey = "<" + pluginUri + ":Program>";
    auto turtle = prefixes;

    for (int i = 0; i < presetNames.size(); ++i)
        turtle << "\n<" << presetUri (pluginUri, i) << ">\n"
               << presetClass
               << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
               << "\trdfs:label " << quoted (presetNames[i]) << " ;\n"
               << "\tstate:state [\n"
               << "\t\t" << programKey << " \"" << i << "\"^^xsd:int\n"
               << "\t] .\n";

    return turtle;
}

juce::String declareInManifest (const juce::String& manifest, const juce::String& pluginUri, int numPresets)
{
    juce::StringArray kept;

    for (const auto& statement : statementsOf (manifest))
        if (! statement.contains (presetClass.trim()))
            kept.add (statement);

    for (int i = 0; i < numPresets; ++i)
        kept.add ("<" + presetUri (pluginUri, i) + ">\n"
                  + presetClass
                  + "\tlv2:appliesTo <" + pluginUri + "> ;\n"
                  + "\trdfs:seeAlso <" + presetsFileName + "> .");

    return kept.joinIntoString ("\n\n") + "\n";
}
}
