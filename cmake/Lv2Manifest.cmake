# Completes the Turtle files that JUCE's LV2 helper writes into a bundle, where JUCE's manifest has no
# way to say it: the level parameters' unit (so LV2 hosts show "dB"), and the maker's e-mail as a mailto:
# URI (written bare, a host reads it as a file in the bundle). Run after the helper, on every link:
#     cmake -DBUNDLE=<dir>.lv2 -DDECIBEL_PARAMETERS=heelDb,toeDb -P Lv2Manifest.cmake
# Running it again changes nothing.
string(REPLACE "," ";" decibelParameters "${DECIBEL_PARAMETERS}")
file(GLOB turtleFiles "${BUNDLE}/*.ttl")

foreach(turtleFile IN LISTS turtleFiles)
    file(READ "${turtleFile}" turtle)
    set(original "${turtle}")

    foreach(parameter IN LISTS decibelParameters)
        set(declaration "plug:${parameter}\n\ta lv2:Parameter ;\n")
        string(FIND "${turtle}" "${declaration}\tunits:unit" alreadyDone)

        if(alreadyDone EQUAL -1)
            string(REPLACE "${declaration}" "${declaration}\tunits:unit units:db ;\n" turtle "${turtle}")
        endif()
    endforeach()

    string(REGEX REPLACE "foaf:mbox <([^:>]+@[^>]+)>" "foaf:mbox <mailto:\\1>" turtle "${turtle}")

    if(NOT turtle STREQUAL original)
        file(WRITE "${turtleFile}" "${turtle}")
    endif()
endforeach()
