/*
 * Checks the tables of embedded files in TreadmoorFonts: their order, lookup by name and by
 * original filename, the zero byte after each file, misses on unknown names, and the file
 * signatures. The local resources array lists the expected entries in generator order. Most tests
 * walk it, and the font test takes its first three entries.
 */
#include "TreadmoorFonts.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The expected data for one entry: lookup name, original filename, data pointer and byte count.
struct Resource
{
    const char* name;
    const char* fileName;
    const char* data;
    int size;
};

// The order must match the generated tables, and the three fonts must stay first because a later
// test picks them by index.
const Resource resources[] = {
    { "InterRegular_ttf", "Inter-Regular.ttf", TreadmoorFonts::InterRegular_ttf, TreadmoorFonts::InterRegular_ttfSize },
    { "InterMedium_ttf", "Inter-Medium.ttf", TreadmoorFonts::InterMedium_ttf, TreadmoorFonts::InterMedium_ttfSize },
    { "InterSemiBold_ttf", "Inter-SemiBold.ttf", TreadmoorFonts::InterSemiBold_ttf, TreadmoorFonts::InterSemiBold_ttfSize },
    { "LICENSE_txt", "LICENSE.txt", TreadmoorFonts::LICENSE_txt, TreadmoorFonts::LICENSE_txtSize },
    { "Treadmoor_Pedal_Spectrum_160x160_png", "Treadmoor_Pedal_Spectrum_160x160.png",
      TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_png, TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_pngSize },
};
} // namespace

TEST (EmbeddedResources, TablesListEveryResourceInOrder)
{
    // An ASSERT here, because the loop below indexes resources with the generated count.
    ASSERT_EQ (TreadmoorFonts::namedResourceListSize, (int) std::size (resources));

    for (int i = 0; i < TreadmoorFonts::namedResourceListSize; ++i)
    {
        EXPECT_STREQ (TreadmoorFonts::namedResourceList[i], resources[i].name);
        EXPECT_STREQ (TreadmoorFonts::originalFilenames[i], resources[i].fileName);
    }
}

TEST (EmbeddedResources, LookupByNameGivesBytesAndSize)
{
    for (const auto& resource : resources)
    {
        SCOPED_TRACE (resource.name);
        // Starts at -1, so a lookup that never writes the size cannot pass.
        int size = -1;
        EXPECT_EQ (TreadmoorFonts::getNamedResource (resource.name, size), resource.data);
        EXPECT_EQ (size, resource.size);
        EXPECT_GT (size, 0);
        EXPECT_STREQ (TreadmoorFonts::getNamedResourceOriginalFilename (resource.name), resource.fileName);
    }
}

TEST (EmbeddedResources, EveryResourceIsFollowedByAZeroByte)
{
    for (const auto& resource : resources)
    {
        SCOPED_TRACE (resource.name);
        // Reads the byte just past each file's size. The generated data must hold a zero there.
        EXPECT_EQ (resource.data[resource.size], 0);
    }

    // The licence is text and ends in a printable character or a line break, so the zero is an addition.
    EXPECT_NE (TreadmoorFonts::LICENSE_txt[TreadmoorFonts::LICENSE_txtSize - 1], 0);
}

TEST (EmbeddedResources, UnknownNamesFindNothing)
{
    // A different name with the same 31 * hash as "LICENSE_txt": the last two characters traded so
    // that 31 * c1 + c2 stays equal.
    std::string sameHash ("LICENSE_txt");
    // Raising one character by 1 adds 31 to 31·c1, and lowering the next by 31 takes it away
    // again, so the sum is unchanged.
    sameHash[9] = (char) (sameHash[9] + 1);
    sameHash[10] = (char) (sameHash[10] - 31);

    // The cases are a filename instead of a name, an empty name, a case difference, a trailing
    // space, the same-hash name and a null pointer.
    for (const char* name : { "Inter-Medium.ttf", "", "interMedium_ttf", "InterMedium_ttf ", sameHash.c_str(),
                              static_cast<const char*> (nullptr) })
    {
        SCOPED_TRACE (name == nullptr ? "(null)" : name);
        // Starts nonzero, so the test sees the lookup reset it to 0 on a miss.
        int size = 123;
        EXPECT_EQ (TreadmoorFonts::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
        EXPECT_EQ (TreadmoorFonts::getNamedResourceOriginalFilename (name), nullptr);
    }
}

TEST (EmbeddedResources, FontsAreTrueTypeAndLicenceIsTheOpenFontLicence)
{
    // Entries 0 to 2 are the three Inter fonts.
    for (const auto& resource : { resources[0], resources[1], resources[2] })
    {
        SCOPED_TRACE (resource.name);
        const auto* bytes = reinterpret_cast<const unsigned char*> (resource.data);
        // The bytes 00 01 00 00 are the TrueType sfnt version that opens each font.
        EXPECT_EQ (bytes[0], 0x00);
        EXPECT_EQ (bytes[1], 0x01);
        EXPECT_EQ (bytes[2], 0x00);
        EXPECT_EQ (bytes[3], 0x00);
    }

    // The licence is read as UTF-8 up to its trailing zero byte, which an earlier test checks is
    // there.
    const juce::String licence (juce::CharPointer_UTF8 (TreadmoorFonts::LICENSE_txt));
    EXPECT_TRUE (licence.contains ("SIL Open Font License"));
}

TEST (EmbeddedResources, PictureIsA160By160RgbaPng)
{
    const auto* png = reinterpret_cast<const unsigned char*> (TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_png);
    const unsigned char signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    // An ASSERT, so the header reads below never run on data that is not a PNG.
    ASSERT_EQ (std::memcmp (png, signature, sizeof (signature)), 0);

    // IHDR: width, height, bit depth 8, colour type 6 (RGBA), interlace 0.
    const auto readBigEndian = [png] (int offset) { return (png[offset] << 24) | (png[offset + 1] << 16) | (png[offset + 2] << 8) | png[offset + 3]; };
    // IHDR data begins at byte 16, after the 8-byte signature, the 4-byte chunk length and the
    // 4-byte type. Width is at 16, height at 20, bit depth at 24, colour type at 25 and interlace
    // at 28.
    EXPECT_EQ (readBigEndian (16), 160);
    EXPECT_EQ (readBigEndian (20), 160);
    EXPECT_EQ (png[24], 8);
    EXPECT_EQ (png[25], 6);
    EXPECT_EQ (png[28], 0);

    // The file is also decoded with JUCE, which checks that it is a whole, readable image and not
    // just a correct header.
    const auto image = juce::ImageFileFormat::loadFrom (TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_png,
                                                        (size_t) TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_pngSize);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 160);
    EXPECT_EQ (image.getHeight(), 160);
    EXPECT_TRUE (image.hasAlphaChannel());
}
