# Run by 'cmake --install' (see plugin/CMakeLists.txt), when the prefix is known:
# - with the prefix a build gets by default, the user's ~/.local: the plug-ins go to ~/.vst3 and ~/.lv2,
#   where hosts look for one user's plug-ins;
# - with any other prefix (/usr, /usr/local, /opt/...): to lib/vst3 and lib/lv2 under it, where hosts look
#   for every user's (never the multiarch library folder: hosts do not look there);
# - TREADMOOR_VST3_INSTALL_DIR and TREADMOOR_LV2_INSTALL_DIR, when set, name other folders (relative ones
#   under the prefix).
# The app goes to bin and its menu entry and picture under share, the entry naming both by their installed
# paths. DESTDIR, when set, is put before every path as usual.

function(treadmoor_install_path variable path)
    if(NOT IS_ABSOLUTE "${path}")
        set(path "${CMAKE_INSTALL_PREFIX}/${path}")
    endif()
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()

function(treadmoor_plugin_folder variable chosen userFolder systemFolder)
    if(chosen)
        treadmoor_install_path(folder "${chosen}")
    elseif(CMAKE_INSTALL_PREFIX STREQUAL "${TREADMOOR_USER_HOME}/.local")
        set(folder "${TREADMOOR_USER_HOME}/${userFolder}")
    else()
        treadmoor_install_path(folder "${systemFolder}")
    endif()
    set(${variable} "${folder}" PARENT_SCOPE)
endfunction()

treadmoor_plugin_folder(vst3Folder "${TREADMOOR_VST3_INSTALL_DIR}" .vst3 lib/vst3)
treadmoor_plugin_folder(lv2Folder "${TREADMOOR_LV2_INSTALL_DIR}" .lv2 lib/lv2)
treadmoor_install_path(appFolder "${TREADMOOR_BINDIR}")
treadmoor_install_path(dataFolder "${TREADMOOR_DATADIR}")
set(iconFolder "${dataFolder}/icons/hicolor/160x160/apps")

# The same calls as the install script CMake generates for install(DIRECTORY), install(PROGRAMS) and install(FILES).
file(INSTALL DESTINATION "${vst3Folder}" TYPE DIRECTORY FILES "${TREADMOOR_VST3_BUNDLE}" USE_SOURCE_PERMISSIONS)
file(INSTALL DESTINATION "${lv2Folder}" TYPE DIRECTORY FILES "${TREADMOOR_LV2_BUNDLE}" USE_SOURCE_PERMISSIONS)
file(INSTALL DESTINATION "${appFolder}" TYPE PROGRAM RENAME treadmoor FILES "${TREADMOOR_APP}")

# The desktop's application menu lists the app with its picture (the picture's size is not one of the
# icon theme's, so the entry names its file).
set(TREADMOOR_APP_PATH "${appFolder}/treadmoor")
set(TREADMOOR_ICON_PATH "${iconFolder}/treadmoor.png")
configure_file("${TREADMOOR_DESKTOP_ENTRY_TEMPLATE}" "${TREADMOOR_DESKTOP_ENTRY}" @ONLY)
file(INSTALL DESTINATION "${dataFolder}/applications" TYPE FILE FILES "${TREADMOOR_DESKTOP_ENTRY}")
file(INSTALL DESTINATION "${iconFolder}" TYPE FILE RENAME treadmoor.png FILES "${TREADMOOR_ICON}")
