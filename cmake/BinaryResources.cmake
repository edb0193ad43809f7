# treadmoor_add_binary_resources(<target> NAMESPACE <name> FILES <paths...>)
#
# Compiles FILES into <target> as the byte arrays of <name>.h / <name>.cpp, generated in the build
# tree whenever a file or the generator changes. The header's directory is a public include path
# of <target>, so its users include "<name>.h".
function(treadmoor_add_binary_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAMESPACE" "FILES")

    foreach(file IN LISTS arg_FILES)
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "Resource ${file} is missing; run scripts/setup.sh first")
        endif()
    endforeach()

    set(outputDir "${CMAKE_CURRENT_BINARY_DIR}/${arg_NAMESPACE}")
    set(generator "${PROJECT_SOURCE_DIR}/cmake/GenerateBinaryResources.cmake")
    string(JOIN "|" fileList ${arg_FILES})

    add_custom_command(
        OUTPUT "${outputDir}/${arg_NAMESPACE}.h" "${outputDir}/${arg_NAMESPACE}.cpp"
        COMMAND "${CMAKE_COMMAND}" "-DNAMESPACE=${arg_NAMESPACE}" "-DOUTPUT_DIR=${outputDir}"
                "-DFILES=${fileList}" -P "${generator}"
        DEPENDS ${arg_FILES} "${generator}"
        COMMENT "Embedding ${arg_NAMESPACE} resources"
        VERBATIM)

    target_sources(${target} PRIVATE "${outputDir}/${arg_NAMESPACE}.h" "${outputDir}/${arg_NAMESPACE}.cpp")
    target_include_directories(${target} PUBLIC "${outputDir}")
endfunction()
