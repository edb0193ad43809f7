// The user preset file: writing it, and reading it whole or not at all.
#include "UserPresetFile.h"
#include "ParameterIDs.h"
#include "XmlReferences.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace UserPresetFile
{
namespace
{
const juce::String rootTag { "TREADMOOR_PRESET" };
const juce::String valueTag { "PARAM" };

// The plug-in's parameter ranges (the preset tests hold them to its parameter layout). The switch is
// written as 0 or 1 and takes no other value.
struct ShapingValue
{
    const char* parameterId;
    float lowest;
    float highest;
    bool isSwitch;
};

constexpr std::array<ShapingValue, 5> shapingValues { {
    { ParameterIDs::heelDb,     -96.0f,  0.0f, false },
    { ParameterIDs::toeDb,      -24.0f, 12.0f, false },
    { ParameterIDs::curveTaper,  -1.0f,  1.0f, false },
    { ParameterIDs::curveFocus,  -1.0f,  1.0f, false },
    { ParameterIDs::invert,       0.0f,  1.0f, true },
} };

using Values = std::array<float, shapingValues.size()>;

Values valuesOf (const ShapingPreset& preset)
{
    return { preset.heelDb, preset.toeDb, preset.curveTaper, preset.curveFocus, preset.invert ? 1.0f : 0.0f };
}

ShapingPreset presetOf (const juce::String& name, const Values& values)
{
    return { name, values[0], values[1], values[2], values[3], juce::exactlyEqual (values[4], 1.0f) };
}

bool isAllowed (const ShapingValue& shapingValue, float value)
{
    if (shapingValue.isSwitch)
        return juce::exactlyEqual (value, 0.0f) || juce::exactlyEqual (value, 1.0f);

    return value >= shapingValue.lowest && value <= shapingValue.highest;
}

ReadResult unusable (Problem problem, const juce::String& parameterId = {})
{
    return { std::nullopt, problem, parameterId };
}

juce::String numberText (float value)
{
    char text[32];
    const auto written = std::to_chars (std::begin (text), std::end (text), value);
    return juce::String (text, (size_t) (written.ptr - text));
}

// A plain decimal number, as numberText writes it or a person types it ("+6" too); no words such as "inf".
Problem readNumber (const juce::String& text, float& value)
{
    auto number = text.trim();

    if (number.startsWithChar ('+'))
    {
        number = number.substring (1);

        if (number.startsWithChar ('-'))
            return Problem::notANumber;
    }

    const auto digits = number.toStdString();
    const auto* end = digits.data() + digits.size();
    const auto read = std::from_chars (digits.data(), end, value);

    if (read.ec == std::errc::result_out_of_range && read.ptr == end)
        return Problem::outOfRange;

    if (read.ec != std::errc() || read.ptr != end || ! std::isfinite (value))
        return Problem::notANumber;

    return Problem::none;
}

// Text every file can hold again: Unicode characters, each in its one UTF-8 form. JUCE's own check lets
// overlong forms, surrogates and numbers past Unicode through, and a character reference ("&#xD800;")
// can name any of them.
bool isUnicode (const juce::String& text)
{
    juce::String rebuilt;
    rebuilt.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto character : text)
    {
        if (const auto code = (juce::uint32) character; code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        rebuilt += character;
    }

    return std::strcmp (rebuilt.toRawUTF8(), text.toRawUTF8()) == 0;
}

// XML attribute text with the name as typed: only markup and control characters are escaped, so a name
// in any script stays readable in the file.
juce::String attributeText (const juce::String& text)
{
    juce::String escaped;

    for (auto character : text)
    {
        switch (character)
        {
            case '&': escaped << "&amp;"; break;
            case '<': escaped << "&lt;"; break;
            case '>': escaped << "&gt;"; break;
            case '"': escaped << "&quot;"; break;
            default:
                if (character < 0x20 || character == 0x7f)
                    escaped << "&#" << (int) character << ';';
                else
                    escaped += character;
        }
    }

    return escaped;
}

bool endsWithClosingTag (const juce::String& text)
{
    const auto end = text.trimEnd();
    return end.endsWithChar ('>') && end.fromLastOccurrenceOf ("</", false, false).dropLastCharacters (1).trim() == rootTag;
}

// The document element, or nothing. The XML declaration is skipped here (the parser questions its
// encoding), and a DTD is refused before the parser sees it: no preset has one, and so no entity
// definition or external reference from a stranger's file reaches the parser.
std::unique_ptr<juce::XmlElement> parseXml (juce::String text, Problem& problem)
{
    text = text.trimStart();

    if (text.startsWith ("<?xml"))
    {
        const auto declarationEnd = text.indexOf ("?>");

        if (declarationEnd < 0)
        {
            problem = Problem::malformed;
            return {};
        }

        text = text.substring (declarationEnd + 2);
    }

    if (text.contains ("<!DOCTYPE"))
    {
        problem = Problem::notAPreset;
        return {};
    }

    if (! referencesAreWellFormed (text))
    {
        problem = Problem::malformed;
        return {};
    }

    auto root = juce::XmlDocument (text).getDocumentElement();
    problem = root == nullptr ? Problem::malformed : root->hasTagName (rootTag) ? Problem::none : Problem::notAPreset;

    // The parser takes "</" as the end of any element, so a file cut short inside its closing tag reads as
    // whole: a preset must end with that tag.
    if (problem == Problem::none && ! endsWithClosingTag (text))
        problem = Problem::malformed;

    return problem == Problem::none ? std::move (root) : nullptr;
}

Problem checkFormatVersion (const juce::XmlElement& root)
{
    const auto version = root.getStringAttribute ("formatVersion").trim();

    if (version.isEmpty() || ! version.containsOnly ("0123456789"))
        return Problem::notAPreset;

    // Compared as text beyond nine digits, where an int would overflow: any such number is newer.
    if (version.length() > 9 || version.getIntValue() > formatVersion)
        return Problem::newerFormat;

    return version.getIntValue() < 1 ? Problem::notAPreset : Problem::none;
}

const juce::XmlElement* findValue (const juce::XmlElement& root, const char* parameterId, bool& repeated)
{
    const juce::XmlElement* found = nullptr;
    repeated = false;

    for (auto* child : root.getChildWithTagNameIterator (valueTag))
    {
        if (child->getStringAttribute ("id") != parameterId)
            continue;

        repeated = found != nullptr;

        if (repeated)
            break;

        found = child;
    }

    return found;
}

ReadResult readPreset (const juce::XmlElement& root)
{
    if (const auto problem = checkFormatVersion (root); problem != Problem::none)
        return unusable (problem);

    const auto name = root.getStringAttribute ("name");

    if (! isUnicode (name))
        return unusable (Problem::malformed);

    if (name.trim().isEmpty())
        return unusable (Problem::noName);

    Values values {};

    for (size_t i = 0; i < shapingValues.size(); ++i)
    {
        const auto* id = shapingValues[i].parameterId;
        bool repeated = false;
        const auto* element = findValue (root, id, repeated);

        if (repeated)
            return unusable (Problem::repeatedValue, id);

        if (element == nullptr || ! element->hasAttribute ("value"))
            return unusable (Problem::missingValue, id);

        if (const auto problem = readNumber (element->getStringAttribute ("value"), values[i]); problem != Problem::none)
            return unusable (problem, id);

        if (! isAllowed (shapingValues[i], values[i]))
            return unusable (Problem::outOfRange, id);
    }

    return { presetOf (name, values), Problem::none, {} };
}
}

ReadResult parse (const void* data, size_t size)
{
    if (size > (size_t) maximumSize)
        return unusable (Problem::tooLarge);

    const auto* bytes = static_cast<const char*> (data);

    if (size > 0 && (std::memchr (bytes, 0, size) != nullptr || ! juce::CharPointer_UTF8::isValidString (bytes, (int) size)))
        return unusable (Problem::malformed);

    auto text = juce::String::fromUTF8 (bytes, (int) size);

    if (text.getNumBytesAsUTF8() != size || std::memcmp (text.toRawUTF8(), bytes, size) != 0 || ! isUnicode (text))
        return unusable (Problem::malformed);

    text = text.trimCharactersAtStart (juce::String::charToString (0xfeff));

    if (text.trim().isEmpty())
        return unusable (Problem::empty);

    auto problem = Problem::none;
    const auto root = parseXml (text, problem);
    return root == nullptr ? unusable (problem) : readPreset (*root);
}

ReadResult read (const juce::File& file)
{
    if (file.getSize() > maximumSize)
        return unusable (Problem::tooLarge);

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return unusable (Problem::unreadable);

    // At most one byte past the limit: a file that grew since its size was taken is still not read whole.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, (ssize_t) maximumSize + 1);

    if (in.getStatus().failed())
        return unusable (Problem::unreadable);

    return parse (bytes.getData(), bytes.getSize());
}

juce::String toText (const ShapingPreset& preset)
{
    const auto values = valuesOf (preset);
    juce::String text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<" << rootTag << " formatVersion=\"" << formatVersion << "\" name=\"" << attributeText (preset.name) << "\">\n";

    for (size_t i = 0; i < shapingValues.size(); ++i)
        text << "  <" << valueTag << " id=\"" << shapingValues[i].parameterId << "\" value=\"" << numberText (values[i]) << "\"/>\n";

    return text << "</" << rootTag << ">\n";
}

bool canWrite (const ShapingPreset& preset)
{
    const auto values = valuesOf (preset);

    for (size_t i = 0; i < shapingValues.size(); ++i)
        if (! isAllowed (shapingValues[i], values[i]))
            return false;

    return preset.name.trim().isNotEmpty();
}

bool write (const ShapingPreset& preset, const juce::File& target)
{
    if (! canWrite (preset))
        return false;

    // Hidden and without the preset extension, so a listing never shows a save in progress.
    const auto temporaryFile = target.getSiblingFile (".treadmoorpreset-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp");

    if (temporaryFile.exists())
        return false;

    // Deletes the temporary file on every way out but the rename.
    const juce::TemporaryFile temporary (target, temporaryFile);
    const auto text = toText (preset);
    const auto size = text.getNumBytesAsUTF8();

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        out.write (text.toRawUTF8(), size);
        out.flush();  // also to the disk, before the rename makes the file the preset

        if (out.getStatus().failed())
            return false;
    }

    // A short write (a full disk) leaves the stream's status as it was; the size tells.
    return temporary.getFile().getSize() == (juce::int64) size && temporary.overwriteTargetFileWithTemporary();
}
}
