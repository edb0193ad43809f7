#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The processor starts a timer when it is built, so JUCE's message manager must be up for every test.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
