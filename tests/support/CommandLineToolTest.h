#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// A command-line tool run as a user runs it: a child process with arguments, an exit code and a message,
// working in a fresh folder of its own that goes away after the test.
class CommandLineToolTest : public testing::Test
{
protected:
    struct ToolResult
    {
        int exitCode;
        juce::String output;  // standard output and standard error together
    };

    void SetUp() override
    {
        folder = juce::File::createTempFile ("treadmoor-tool-test");
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    static ToolResult runTool (const char* program, const juce::StringArray& arguments)
    {
        juce::StringArray command { program };
        command.addArray (arguments);
        return runTool (command);
    }

    static ToolResult runTool (const juce::StringArray& command)
    {
        juce::ChildProcess process;

        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return { -1, "could not start " + command[0] };

        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        return { (int) process.getExitCode(), output };
    }

    juce::String path (const char* name) const { return folder.getChildFile (name).getFullPathName(); }

    juce::File folder;
};
