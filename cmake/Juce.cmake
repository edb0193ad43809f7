# JUCE comes from Debian's module sources, fetched by scripts/setup.sh into third_party/juce. Its packaged
# JUCEConfig.cmake points at /usr, so the module support is included directly from the extracted tree.
set(TREADMOOR_JUCE_DIR "${PROJECT_SOURCE_DIR}/third_party/juce" CACHE PATH "Extracted JUCE module sources")

if(NOT EXISTS "${TREADMOOR_JUCE_DIR}/cmake/JUCEUtils.cmake")
    message(FATAL_ERROR "JUCE not found in ${TREADMOOR_JUCE_DIR}; run scripts/setup.sh first")
endif()

set(JUCE_MODULES_DIR "${TREADMOOR_JUCE_DIR}/modules" CACHE INTERNAL "The path to JUCE modules")

# The packaged juceaide does not run on this system; nothing used here needs it on Linux.
if(NOT TARGET juce::juceaide)
    add_executable(juce::juceaide IMPORTED)
    set_target_properties(juce::juceaide PROPERTIES IMPORTED_LOCATION "/bin/false")
endif()

include("${TREADMOOR_JUCE_DIR}/cmake/JUCEModuleSupport.cmake")
include("${TREADMOOR_JUCE_DIR}/cmake/JUCEUtils.cmake")

foreach(module IN ITEMS juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
                        juce_audio_basics juce_audio_formats juce_audio_processors juce_audio_processors_headless
                        juce_audio_devices juce_audio_utils juce_audio_plugin_client)
    juce_add_module("${JUCE_MODULES_DIR}/${module}" ALIAS_NAMESPACE juce)
endforeach()

# The project reads and writes WAV only; the other codecs want headers that Debian keeps elsewhere.
set(TREADMOOR_WAV_ONLY_DEFINITIONS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_OPUS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0)

# Debian's JUCE draws images with the system's codecs, through a link target that JUCE before 9.0.4
# named JUCE_IMG_LINUX_DEPS.
add_library(treadmoor_juce_image_codecs INTERFACE)
foreach(codecs IN ITEMS juce::pkgconfig_JUCE_DEBIAN_graphics_DEPS juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    if(TARGET ${codecs})
        target_link_libraries(treadmoor_juce_image_codecs INTERFACE ${codecs})
        break()
    endif()
endforeach()

# The JUCE this build uses, shown by treadmoor-render --version and in the support e-mail: the Debian
# package version that scripts/setup.sh marked the sources with, or else JUCE's own.
file(GLOB treadmoorJuceMarkers CONFIGURE_DEPENDS "${TREADMOOR_JUCE_DIR}/.complete-*")
if(treadmoorJuceMarkers)
    list(GET treadmoorJuceMarkers 0 treadmoorJuceMarker)
    string(REGEX REPLACE ".*/\\.complete-" "" TREADMOOR_JUCE_VERSION "${treadmoorJuceMarker}")
else()
    file(STRINGS "${TREADMOOR_JUCE_DIR}/cmake/JUCEConfigVersion.cmake" treadmoorJuceVersionLine
         REGEX "^set\\(PACKAGE_VERSION \"[0-9.]+\"\\)")
    string(REGEX MATCH "[0-9.]+" TREADMOOR_JUCE_VERSION "${treadmoorJuceVersionLine}")
endif()
message(STATUS "JUCE ${TREADMOOR_JUCE_VERSION} from ${TREADMOOR_JUCE_DIR}")

# The bundle (or the app) that a plug-in format target builds, where JUCE itself records it:
#     treadmoor_plugin_artefact(<variable> <format target>)
# gives a generator expression, for install rules, test definitions and commands.
function(treadmoor_plugin_artefact variable target)
    set(${variable} "$<GENEX_EVAL:$<TARGET_PROPERTY:${target},JUCE_PLUGIN_ARTEFACT_FILE>>" PARENT_SCOPE)
endfunction()
