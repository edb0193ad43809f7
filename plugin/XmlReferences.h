#pragma once

#include <juce_core/juce_core.h>

// Whether every '&' in a text starts a reference closed by ';' ("&amp;", "&#38;", "&#x26;"), as
// well-formed XML has it. JUCE's parser reads on past the end of its text after a reference cut short
// ("...&#x14") and parses the name of an unknown one as markup, so text from outside (a saved state, a
// preset file) is checked before it reaches the parser. JUCE's own writer always closes its references.
bool referencesAreWellFormed (const juce::String& text);
