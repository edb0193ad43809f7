#pragma once

#include <juce_graphics/juce_graphics.h>

#include <iostream>

// Writes the image as a PNG at path (relative to the working directory), replacing any file there.
// On failure says so on standard error, naming the tool, and returns false.
inline bool writePngFile (const juce::Image& image, const char* path, const char* toolName)
{
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out))
        return true;

    std::cerr << toolName << ": cannot write " << file.getFullPathName() << "\n";
    return false;
}
