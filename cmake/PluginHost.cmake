# The hosting side of the project: JUCE compiled once more, this time as a plug-in host that loads the
# built VST3 or LV2 bundle the way a DAW does. It must never link the product library, so it gets its own
# static library with the headless processor modules (VST3 and LV2 hosting, no GUI) and the WAV reader/writer.
# With WITH_EDITORS the host also opens plug-in windows, which needs JUCE's GUI modules and a display.
function(treadmoor_add_host_library target)
    cmake_parse_arguments(PARSE_ARGV 1 host "WITH_EDITORS" "" "")
    add_library(${target} STATIC ${host_UNPARSED_ARGUMENTS})

    if(host_WITH_EDITORS)
        set(processors_module juce::juce_audio_processors)
        # Debian's JUCE draws images with the system's codecs.
        target_link_libraries(${target} PRIVATE treadmoor_juce_image_codecs)
    else()
        set(processors_module juce::juce_audio_processors_headless)
    endif()

    target_compile_definitions(${target}
        PUBLIC
            JUCE_PLUGINHOST_VST3=1
            JUCE_PLUGINHOST_LV2=1
            JUCE_WEB_BROWSER=0
            JUCE_USE_CURL=0
            # Tests drive the message loop by hand while a hosted instance's timers run.
            JUCE_MODAL_LOOPS_PERMITTED=1
            ${TREADMOOR_WAV_ONLY_DEFINITIONS})

    # The parameter IDs and the factory preset table: plain data shared with the plug-in's sources.
    target_link_libraries(${target} INTERFACE treadmoor_plain_data)
    target_link_libraries(${target}
        PRIVATE
            ${processors_module}
            juce::juce_audio_formats
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags)

    # Consumers get the module headers and definitions, not the module sources (which would compile
    # JUCE again into every executable).
    target_include_directories(${target} INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
endfunction()
