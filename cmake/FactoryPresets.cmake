# The ten factory presets where hosts' preset browsers look, written by treadmoor-factory-presets
# (tools/presets) each time a bundle is linked:
# - the VST3 preset files, into build/presets/vst3, installed into TREADMOOR_VST3_PRESET_INSTALL_DIR;
# - the LV2 presets, into the LV2 bundle itself (presets.ttl, declared in its manifest.ttl), installed
#   with the bundle.
# Included by the top level; treadmoor_add_factory_presets() is called from plugin/CMakeLists.txt, where
# the bundles' targets are made (their post-build steps must be added there). The tool is made in tools/.
set(TREADMOOR_VST3_PRESET_DIR "${CMAKE_BINARY_DIR}/presets/vst3")
set(TREADMOOR_VST3_PRESET_INSTALL_DIR "" CACHE PATH
    "Where 'cmake --install' puts the VST3 factory presets; empty: presets/Brackenfold/Treadmoor in TREADMOOR_VST3_INSTALL_DIR")

# Hosts look for a plug-in's presets in <VST3 folder>/presets/<maker>/<plug-in>.
if(NOT TREADMOOR_VST3_PRESET_INSTALL_DIR)
    set(TREADMOOR_VST3_PRESET_INSTALL_DIR "${TREADMOOR_VST3_INSTALL_DIR}/presets/Brackenfold/Treadmoor")
endif()

function(treadmoor_add_factory_presets)
    set(tool treadmoor-factory-presets)

    # A new tool relinks the bundles, so that their post-build steps write the presets again.
    add_dependencies(Treadmoor_VST3 ${tool})
    set_property(TARGET Treadmoor_VST3 APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${tool}>")
    add_custom_command(TARGET Treadmoor_VST3 POST_BUILD
        COMMAND ${tool} --vst3 "${TREADMOOR_VST3_PRESET_DIR}"
        VERBATIM)

    install(DIRECTORY "${TREADMOOR_VST3_PRESET_DIR}/"
            DESTINATION "${TREADMOOR_VST3_PRESET_INSTALL_DIR}"
            FILES_MATCHING PATTERN "*.vstpreset")

    if(TARGET Treadmoor_LV2)
        # After JUCE's helper has written the manifest and cmake/Lv2Manifest.cmake has completed it.
        add_dependencies(Treadmoor_LV2 ${tool})
        set_property(TARGET Treadmoor_LV2 APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${tool}>")
        add_custom_command(TARGET Treadmoor_LV2 POST_BUILD
            COMMAND ${tool} --lv2 "$<TARGET_FILE_DIR:Treadmoor_LV2>" --lv2-uri "${TREADMOOR_LV2_URI}"
            VERBATIM)
    endif()
endfunction()
