// Feeds arbitrary bytes to the user preset file reader. Whatever it takes must be a preset it can write,
// which reads back as exactly itself; whatever it refuses, it refuses with a reason.
#include "FuzzCheck.h"
#include "UserPresetFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    const auto result = UserPresetFile::parse (data, size);

    if (! result.isUsable())
    {
        fuzzCheck (result.problem != UserPresetFile::Problem::none, "a file refused without a reason");
        return 0;
    }

    fuzzCheck (result.problem == UserPresetFile::Problem::none, "a file taken with a problem");

    const auto& preset = *result.preset;
    fuzzCheck (UserPresetFile::canWrite (preset), "a preset taken that could not be written");

    const auto text = UserPresetFile::toText (preset);
    const auto again = UserPresetFile::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    fuzzCheck (again.isUsable() && *again.preset == preset, "a preset taken does not read back as itself once written");
    return 0;
}
