#pragma once

#include "UserPresetLibrary.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <stdexcept>

#include <sys/resource.h>

// Problems and outcomes by name in failure messages, where the test framework looks for them.
namespace UserPresetFile
{
std::ostream& operator<< (std::ostream& out, Problem problem);
}

std::ostream& operator<< (std::ostream& out, UserPresetLibrary::Outcome outcome);

// Every write past a few bytes fails as on a full disk, whoever runs the test (root too). The limit would
// also raise a signal that ends the process; it is ignored meanwhile.
class DiskAlmostFull
{
public:
    DiskAlmostFull()
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        const rlimit limit { 40, previous.rlim_max };
        EXPECT_EQ (setrlimit (RLIMIT_FSIZE, &limit), 0);
    }

    ~DiskAlmostFull()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

// A scratch folder, gone with the object, with the preset folder inside it not yet made.
class ScratchPresetFolder
{
public:
    ScratchPresetFolder() : scratch (juce::File::createTempFile ("treadmoor-presets-test"))
    {
        if (! scratch.createDirectory().wasOk())
            throw std::runtime_error ("cannot make a scratch folder");
    }

    ~ScratchPresetFolder() { scratch.deleteRecursively(); }

    ScratchPresetFolder (const ScratchPresetFolder&) = delete;
    ScratchPresetFolder& operator= (const ScratchPresetFolder&) = delete;

    juce::File presetFolder() const { return scratch.getChildFile ("Treadmoor/Presets"); }

    // A file in the preset folder with the given bytes, as a person or another program leaves one.
    juce::File writeFile (const juce::String& fileName, const juce::String& text) const
    {
        EXPECT_TRUE (presetFolder().createDirectory().wasOk());
        const auto file = presetFolder().getChildFile (fileName);
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
        return file;
    }

    // Every file in the preset folder, hidden ones too, by name.
    juce::StringArray filesInFolder() const
    {
        juce::StringArray names;

        for (const auto& file : presetFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (file.getFileName());

        names.sort (false);
        return names;
    }

    static ShapingPreset preset (const juce::String& name, float heelDb = -60.0f, float toeDb = -3.5f)
    {
        return { name, heelDb, toeDb, 0.3f, -0.44f, true };
    }

    const juce::File scratch;
};

// A scratch folder per test.
class PresetFolderTest : public testing::Test,
                         protected ScratchPresetFolder
{
};
