# Sanitizer checks. The fuzz targets and the ThreadSanitizer test need JUCE and the product compiled
# with clang and sanitizer flags, and the leak check a debug bundle, in which JUCE's leak detector
# counts every object; so the main build drives three sub-builds of this same source tree, each
# building only the targets it needs, and registers CTest tests that run their binaries.

# The clang that scripts/setup.sh installs with its sanitizer runtimes: 19 on Debian 13, 14 on Debian 12.
find_program(TREADMOOR_CLANG_CXX NAMES clang++-19 clang++-14 clang++)
find_program(TREADMOOR_CLANG_C NAMES clang-19 clang-14 clang)

# Each compiles JUCE once more, so they run only when asked (scripts/test.sh, and so CI, asks).
option(TREADMOOR_SANITIZER_TESTS "Build and run the fuzz, ThreadSanitizer and leak checks (clang and debug sub-builds)" OFF)

if(NOT TREADMOOR_SANITIZER_TESTS)
    return()
endif()

if(NOT TREADMOOR_CLANG_CXX OR NOT TREADMOOR_CLANG_C)
    message(FATAL_ERROR "TREADMOOR_SANITIZER_TESTS needs clang and clang++ (scripts/setup.sh installs them)")
endif()

include(ExternalProject)

# treadmoor_add_sanitizer_build(<name> <sanitizer> <compile flags> <link flags> [DEBUG] <targets>...)
# Configures and builds <targets> of this tree in build/sanitizers/<name>, optimised with line tables,
# or as a debug build (JUCE's assertions and leak detector on) with DEBUG. The sub-build runs in the
# console pool, so no two compile at the same time, and it is always re-run so that a source change
# reaches it (an up-to-date sub-build is a no-op for Ninja).
function(treadmoor_add_sanitizer_build name sanitizer compileFlags linkFlags)
    cmake_parse_arguments(PARSE_ARGV 4 sub "DEBUG" "" "")
    set(binaryDir "${CMAKE_BINARY_DIR}/sanitizers/${name}")
    set(buildTargets)

    foreach(target IN LISTS sub_UNPARSED_ARGUMENTS)
        list(APPEND buildTargets --target ${target})
    endforeach()

    if(sub_DEBUG)
        set(buildType Debug)
    else()
        set(buildType RelWithDebInfo)
    endif()

    ExternalProject_Add(treadmoor_${name}_build
        SOURCE_DIR "${PROJECT_SOURCE_DIR}"
        BINARY_DIR "${binaryDir}"
        CMAKE_ARGS
            -DCMAKE_BUILD_TYPE=${buildType}
            -DCMAKE_C_COMPILER=${TREADMOOR_CLANG_C}
            -DCMAKE_CXX_COMPILER=${TREADMOOR_CLANG_CXX}
            "-DCMAKE_C_FLAGS=${compileFlags}"
            "-DCMAKE_CXX_FLAGS=${compileFlags}"
            "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only"
            "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only"
            "-DCMAKE_C_FLAGS_DEBUG=-O1"
            "-DCMAKE_CXX_FLAGS_DEBUG=-O1"
            "-DCMAKE_EXE_LINKER_FLAGS=${linkFlags}"
            -DTREADMOOR_JUCE_DIR=${TREADMOOR_JUCE_DIR}
            -DTREADMOOR_SANITIZER=${sanitizer}
        BUILD_COMMAND ${CMAKE_COMMAND} --build "${binaryDir}" ${buildTargets}
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        USES_TERMINAL_CONFIGURE ON
        USES_TERMINAL_BUILD ON)

    set(treadmoor_${name}_dir "${binaryDir}" PARENT_SCOPE)
endfunction()

set(treadmoorSanitizerCommon "-fno-omit-frame-pointer -fno-sanitize-recover=all")

treadmoor_add_sanitizer_build(fuzz fuzz
    "${treadmoorSanitizerCommon} -fsanitize=fuzzer-no-link,address,undefined -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/ubsan-ignorelist.txt"
    "-fsanitize=address,undefined"
    treadmoor_state_fuzzer treadmoor_midi_fuzzer treadmoor_state_seeds treadmoor_preset_fuzzer treadmoor_preset_seeds)

treadmoor_add_sanitizer_build(tsan thread
    "${treadmoorSanitizerCommon} -fsanitize=thread"
    "-fsanitize=thread"
    treadmoor_concurrency_tests)

# JUCE reports the objects still alive when the plug-in module unloads.
treadmoor_add_sanitizer_build(leaks leaks "" "" DEBUG Treadmoor_VST3 treadmoor_host_window_tests)

set(fuzzDir "${treadmoor_fuzz_dir}/tests/fuzz")
set(fuzzWorkDir "${CMAKE_BINARY_DIR}/fuzz")
set(fuzzSource "${PROJECT_SOURCE_DIR}/tests/fuzz")
set(sanitizerOptions "halt_on_error=1:abort_on_error=1:print_stacktrace=1")

# treadmoor_add_seeded_fuzz_test(<name> <seconds> <max length>): fuzz.<name> runs treadmoor_<name>_fuzzer for
# its time with tests/fuzz/<name>.dict, on a corpus that fuzz.<name>.seeds writes first. Seeds are written
# afresh from the code on every run rather than kept as binary files. A fixed seed keeps the gate
# repeatable on a fresh tree; longer runs with random seeds explore further (see the README).
function(treadmoor_add_seeded_fuzz_test name seconds maxLength)
    add_test(NAME fuzz.${name}.seeds
             COMMAND "${fuzzDir}/treadmoor_${name}_seeds" "${fuzzWorkDir}/${name}-corpus")
    set_tests_properties(fuzz.${name}.seeds PROPERTIES FIXTURES_SETUP treadmoor_${name}_corpus)

    add_test(NAME fuzz.${name}
             COMMAND "${fuzzDir}/treadmoor_${name}_fuzzer" -seed=1 -max_total_time=${seconds} -max_len=${maxLength} -timeout=20
                     -dict=${fuzzSource}/${name}.dict -artifact_prefix=${fuzzWorkDir}/${name}-
                     "${fuzzWorkDir}/${name}-corpus")
    set_tests_properties(fuzz.${name} PROPERTIES FIXTURES_REQUIRED treadmoor_${name}_corpus)
endfunction()

treadmoor_add_seeded_fuzz_test(state 60 8192)
# Preset files are small: a file near the reader's size limit teaches nothing a few kilobytes do not.
treadmoor_add_seeded_fuzz_test(preset 30 4096)

add_test(NAME fuzz.midi
         COMMAND "${fuzzDir}/treadmoor_midi_fuzzer" -seed=1 -max_total_time=30 -max_len=4096 -len_control=0 -timeout=20
                 -artifact_prefix=${fuzzWorkDir}/midi- "${fuzzWorkDir}/midi-corpus")

add_test(NAME concurrency.tsan COMMAND "${treadmoor_tsan_dir}/tests/concurrency/treadmoor_concurrency_tests")

set_tests_properties(fuzz.state fuzz.midi fuzz.preset PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=${sanitizerOptions};UBSAN_OPTIONS=${sanitizerOptions}")
set_tests_properties(concurrency.tsan PROPERTIES
    ENVIRONMENT "TSAN_OPTIONS=${sanitizerOptions}:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/concurrency/tsan.supp")

file(MAKE_DIRECTORY "${fuzzWorkDir}/state-corpus" "${fuzzWorkDir}/midi-corpus" "${fuzzWorkDir}/preset-corpus")

# The window opened and closed fifty times by a host, with a debug bundle: JUCE's leak detector speaks
# when the module unloads at the end of the run, and any assertion JUCE raises on the way (each one
# would stop a debugging host) fails the test too.
add_test(NAME window.leaks
         COMMAND "${PROJECT_SOURCE_DIR}/tests/host/window/with-display.sh"
                 "${treadmoor_leaks_dir}/tests/host/window/treadmoor_host_window_tests" --gtest_filter=*FiftyTimes*)
set_tests_properties(window.leaks PROPERTIES FAIL_REGULAR_EXPRESSION "Leaked objects detected;JUCE Assertion failure")
