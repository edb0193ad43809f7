# Writes <OUTPUT_DIR>/<NAMESPACE>.h and .cpp holding FILES as named byte arrays, in the form JUCE's
# binary-resource generator gives them. Run with cmake -P; see cmake/BinaryResources.cmake.
#
# Inputs: NAMESPACE, OUTPUT_DIR, FILES (paths separated by '|', which survives the command line).

foreach(required IN ITEMS NAMESPACE OUTPUT_DIR FILES)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "GenerateBinaryResources: ${required} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" FILES "${FILES}")

# The identifier JUCE derives from a file name: '.' becomes '_', anything else that cannot stand in
# an identifier is dropped, and a leading digit gets an underscore in front.
function(resource_identifier fileName outVar)
    string(REPLACE "." "_" id "${fileName}")
    string(REGEX REPLACE "[^A-Za-z0-9_]" "" id "${id}")
    if(id MATCHES "^[0-9]")
        set(id "_${id}")
    endif()
    set(${outVar} "${id}" PARENT_SCOPE)
endfunction()

# 31 * hash + byte over the name's bytes, modulo 2^32: what getNamedResource computes at run time.
# Identifiers are plain ASCII, so every byte is the same taken signed or unsigned.
function(resource_name_hash name outVar)
    set(hash 0)
    string(LENGTH "${name}" length)
    if(length GREATER 0)
        math(EXPR last "${length} - 1")
        foreach(i RANGE ${last})
            string(SUBSTRING "${name}" ${i} 1 character)
            string(HEX "${character}" code)
            math(EXPR hash "(${hash} * 31 + 0x${code}) & 0xffffffff")
        endforeach()
    endif()
    math(EXPR hash "${hash}" OUTPUT_FORMAT HEXADECIMAL)
    set(${outVar} "${hash}" PARENT_SCOPE)
endfunction()

string(REPEAT "[0-9a-f]" 64 bytesPerLine) # 32 bytes

set(header "// Generated at build time by cmake/GenerateBinaryResources.cmake; do not edit.\n\n#pragma once\n\nnamespace ${NAMESPACE}\n{\n")
set(source "// Generated at build time by cmake/GenerateBinaryResources.cmake; do not edit.\n\n#include <cstring>\n\nnamespace ${NAMESPACE}\n{\n\n")
set(cases "")
set(nameList "")
set(fileNameList "")
set(index 0)

foreach(path IN LISTS FILES)
    get_filename_component(fileName "${path}" NAME)
    resource_identifier("${fileName}" id)
    resource_name_hash("${id}" hash)
    file(SIZE "${path}" size)

    # Bytes as hex literals, 32 to a line, then the one zero byte that follows every resource.
    file(READ "${path}" hex HEX)
    string(REGEX REPLACE "(${bytesPerLine})" "\\1\n" hex "${hex}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")

    string(APPEND source "//================== ${fileName} ==================\n")
    string(APPEND source "static const unsigned char temp_binary_data_${index}[] =\n{\n${bytes}\n0x00 };\n\n")
    string(APPEND source "const char* ${id} = (const char*) temp_binary_data_${index};\n\n")

    string(APPEND header "    extern const char*   ${id};\n    const int            ${id}Size = ${size};\n\n")
    string(APPEND cases "            case ${hash}:\n                if (std::strcmp (resourceNameUTF8, \"${id}\") == 0) { numBytes = ${size}; return ${id}; }\n                break;\n")
    string(APPEND nameList "    \"${id}\",\n")
    string(APPEND fileNameList "    \"${fileName}\",\n")
    math(EXPR index "${index} + 1")
endforeach()

string(APPEND header
"    // Number of elements in the namedResourceList and originalFileNames arrays.
    const int namedResourceListSize = ${index};

    // Points to the start of a list of resource names.
    extern const char* namedResourceList[];

    // Points to the start of a list of resource filenames.
    extern const char* originalFilenames[];

    // If you provide the name of one of the binary resource variables above, this function will
    // return the corresponding data and its size (or a null pointer if the name isn't found).
    const char* getNamedResource (const char* resourceNameUTF8, int& dataSizeInBytes);

    // If you provide the name of one of the binary resource variables above, this function will
    // return the corresponding original, non-mangled filename (or a null pointer if the name isn't found).
    const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8);
}
")

# The hash only picks the candidate; the name is compared as well, so a different name that happens
# to share a hash is not mistaken for a resource.
string(APPEND source
"
const char* getNamedResource (const char* resourceNameUTF8, int& numBytes);
const char* getNamedResource (const char* resourceNameUTF8, int& numBytes)
{
    unsigned int hash = 0;

    if (resourceNameUTF8 != nullptr)
    {
        for (auto* c = resourceNameUTF8; *c != 0; ++c)
            hash = 31 * hash + (unsigned int) (signed char) *c;

        switch (hash)
        {
${cases}            default: break;
        }
    }

    numBytes = 0;
    return nullptr;
}

const char* namedResourceList[] =
{
${nameList}};

const char* originalFilenames[] =
{
${fileNameList}};

const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8);
const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8)
{
    if (resourceNameUTF8 == nullptr)
        return nullptr;

    for (unsigned int i = 0; i < (sizeof (namedResourceList) / sizeof (namedResourceList[0])); ++i)
        if (std::strcmp (namedResourceList[i], resourceNameUTF8) == 0)
            return originalFilenames[i];

    return nullptr;
}

}
")

# Rewrite only on change, so a re-run does not force the product library to recompile.
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
file(CONFIGURE OUTPUT "${OUTPUT_DIR}/${NAMESPACE}.h" CONTENT "${header}" @ONLY)
file(CONFIGURE OUTPUT "${OUTPUT_DIR}/${NAMESPACE}.cpp" CONTENT "${source}" @ONLY)
