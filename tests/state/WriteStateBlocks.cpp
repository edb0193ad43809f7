#include "StateBlocks.h"

#include <iostream>

// Writes the state blocks of every generation into a directory, e.g. to seed a fuzzer's corpus.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: treadmoor_write_state_blocks DIRECTORY\n";
        return 2;
    }

    const auto directory = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! TreadmoorStateBlocks::writeAll (directory))
    {
        std::cerr << "cannot write to " << directory.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
