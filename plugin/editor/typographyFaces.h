#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The face table behind UiTypography. Only the typography and its tests use this header: the tests
// load it from other font data to reach the fallback, which the embedded fonts never take.
namespace UiTypography::detail
{
    // One typeface per UiTypography::Weight, in its order.
    using FaceTable = std::array<juce::Typeface::Ptr, 3>;

    struct FontFile
    {
        const void* data;
        size_t size;
    };

    // Makes the faces from TrueType files in weight order. Unless all three load and are called
    // "Inter", every slot gets the same fallback face and one line goes to standard error.
    FaceTable loadFaces (const std::array<FontFile, 3>& files);

    // The process's table, made from the embedded fonts on first use and kept until unload.
    const FaceTable& faces();
}
