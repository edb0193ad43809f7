#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

// Hosted instances need a message manager on this thread, as in a DAW's main thread.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
