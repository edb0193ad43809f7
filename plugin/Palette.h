#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's colours. All are opaque; a translucent variant is always one of these with its alpha
// byte replaced (juce::Colour::withAlpha with a uint8), so every drawing stays in the same family.
namespace Palette
{
    inline const juce::Colour black        { 0xff020407 }; // window background, overlay dimming
    inline const juce::Colour surface      { 0xff080b10 }; // framed content area, overlay panel
    inline const juce::Colour panel        { 0xff0f1319 }; // panel gradient, lower part
    inline const juce::Colour panelRaised  { 0xff12161d }; // panel gradient, top
    inline const juce::Colour panelInset   { 0xff06090d }; // buttons, combo boxes, menus, wells
    inline const juce::Colour panelDark    { 0xff070a0e }; // pedal dial face
    inline const juce::Colour panelLine    { 0xff2b313b }; // outlines, dividers, grid lines
    inline const juce::Colour accent       { 0xff8e53ff }; // values, markers, handles, "on" buttons
    inline const juce::Colour headerAccent { 0xffa86cff }; // the product name
    inline const juce::Colour accentDim    { 0xff533782 }; // curve glow and area
    inline const juce::Colour text         { 0xffeef0f5 }; // primary text
    inline const juce::Colour mutedText    { 0xff9a9ea7 }; // headings, labels, version text
}
