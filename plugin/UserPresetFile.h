#pragma once

#include "ShapingPreset.h"

#include <juce_core/juce_core.h>

#include <optional>

// One preset per file, a small UTF-8 XML text a person can read and mail to a friend:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <TREADMOOR_PRESET formatVersion="1" name="Warm Swell">
//     <PARAM id="heelDb" value="-60"/>
//     ...one PARAM per shaping value, by parameter ID; "invert" is 0 or 1
//   </TREADMOOR_PRESET>
//
// A file is used whole or not at all: anything missing, repeated, not a number or outside the parameter's
// range makes the whole file unusable, so a preset is never applied half-way.
namespace UserPresetFile
{
    inline constexpr const char* extension = ".treadmoorpreset";
    inline constexpr int formatVersion = 1;
    // Far above any preset; a bigger file is refused without being read.
    inline constexpr juce::int64 maximumSize = 1024 * 1024;

    // Why a file cannot be used. The editor and the tools word these for their users.
    enum class Problem
    {
        none,
        unreadable,     // could not be opened or read
        tooLarge,       // above maximumSize
        empty,          // no bytes, or only white space
        malformed,      // not UTF-8 text, or not well-formed XML (a file cut short, say)
        notAPreset,     // well-formed, but not a Treadmoor preset
        newerFormat,    // written by a later version of Treadmoor
        noName,         // the name is missing or blank
        missingValue,   // a shaping value is missing (parameterId says which)
        repeatedValue,  // a shaping value is given twice (parameterId says which)
        notANumber,     // a value is not a plain finite number (parameterId says which)
        outOfRange      // a value lies outside its parameter's range (parameterId says which)
    };

    struct ReadResult
    {
        std::optional<ShapingPreset> preset;  // only when the whole file is usable
        Problem problem = Problem::none;
        juce::String parameterId;          // the value concerned, for the value problems

        bool isUsable() const noexcept { return preset.has_value(); }
    };

    // Reads a preset from a file's bytes.
    ReadResult parse (const void* data, size_t size);

    // Reads a preset file; a file above maximumSize is refused before it is opened.
    ReadResult read (const juce::File& file);

    // The file's text. Numbers are written in their shortest form that reads back as the same float.
    juce::String toText (const ShapingPreset& preset);

    // Whether the preset can be written: a name that is not blank and values inside their parameters'
    // ranges, exactly what parse accepts.
    bool canWrite (const ShapingPreset& preset);

    // Writes the preset beside the target under a temporary name, flushes it to the disk, then renames it
    // over the target, so a crash or a full disk leaves the old file or the new one, never half a preset.
    // On failure nothing is left behind and the target is as it was.
    bool write (const ShapingPreset& preset, const juce::File& target);
}
