# The ten factory presets where hosts' preset browsers look, written by treadmoor-factory-presets
# (tools/presets) each time a bundle is linked:
# - the VST3 preset files, into build/presets/vst3, installed where hosts look for a plug-in's presets:
#   ~/.vst3/presets/Brackenfold/Treadmoor for the user who built it (the default prefix), otherwise
#   share/vst3/presets/Brackenfold/Treadmoor under the prefix; TREADMOOR_VST3_PRESET_INSTALL_DIR, when set,
#   names another folder (a relative one under the prefix);
# - the LV2 presets, into the LV2 bundle itself (presets.ttl, declared in its manifest.ttl), installed
#   with the bundle.
# Included by the top level; treadmoor_add_factory_presets() is called from plugin/CMakeLists.txt, where
# the bundles' targets are made (their post-build steps must be added there), after the products' install
# rules, whose folder rules (cmake/InstallProducts.cmake) it uses. The tool is made in tools/.
set(TREADMOOR_VST3_PRESET_DIR "${CMAKE_BINARY_DIR}/presets/vst3")
set(TREADMOOR_VST3_PRESET_INSTALL_DIR "" CACHE PATH "Where 'cmake --install' puts the VST3 factory presets, if not where hosts look")

function(treadmoor_add_factory_presets)
    set(tool treadmoor-factory-presets)

    # A new tool relinks the bundles, so that their post-build steps write the presets again.
    add_dependencies(Treadmoor_VST3 ${tool})
    set_property(TARGET Treadmoor_VST3 APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${tool}>")
    add_custom_command(TARGET Treadmoor_VST3 POST_BUILD
        COMMAND ${tool} --vst3 "${TREADMOOR_VST3_PRESET_DIR}"
        VERBATIM)

    set(presets "Brackenfold/Treadmoor")
    install(CODE "
        set(TREADMOOR_VST3_PRESET_INSTALL_DIR \"${TREADMOOR_VST3_PRESET_INSTALL_DIR}\")
        treadmoor_plugin_folder(presetFolder \"\${TREADMOOR_VST3_PRESET_INSTALL_DIR}\" .vst3/presets/${presets}
                                \"${CMAKE_INSTALL_DATADIR}/vst3/presets/${presets}\")
        file(GLOB presetFiles \"${TREADMOOR_VST3_PRESET_DIR}/*.vstpreset\")
        file(INSTALL DESTINATION \"\${presetFolder}\" TYPE FILE FILES \${presetFiles})")

    if(TARGET Treadmoor_LV2)
        # After JUCE's helper has written the manifest and cmake/Lv2Manifest.cmake has completed it.
        add_dependencies(Treadmoor_LV2 ${tool})
        set_property(TARGET Treadmoor_LV2 APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${tool}>")
        treadmoor_plugin_artefact(lv2Bundle Treadmoor_LV2)
        add_custom_command(TARGET Treadmoor_LV2 POST_BUILD
            COMMAND ${tool} --lv2 "${lv2Bundle}" --lv2-uri "${TREADMOOR_LV2_URI}"
            VERBATIM)
    endif()
endfunction()
