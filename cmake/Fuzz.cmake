# The libFuzzer targets of fuzz/ (cmake/FuzzTargets.cmake) are built by clang
# in a configuration of their own in build/fuzz, as one step of this build,
# and each runs for a few seconds as a test (label fuzz) on a fresh copy of its
# seeds. Longer runs: ./scripts/fuzz [target] [seconds].
include(${CMAKE_CURRENT_LIST_DIR}/FuzzList.cmake)

set(KORVO_FUZZ_SECONDS 8 CACHE STRING "Seconds each fuzz target runs as a test")

if(KORVO_FUZZERS)
    find_program(KORVO_CLANG clang)
    find_program(KORVO_CLANGXX clang++)
    if(NOT KORVO_CLANG OR NOT KORVO_CLANGXX)
        message(FATAL_ERROR "clang and clang++ are needed for the fuzz targets (KORVO_FUZZERS)")
    endif()
    include(ExternalProject)
    set(KORVO_FUZZ_BUILD ${CMAKE_BINARY_DIR}/fuzz)
    set(korvo_fuzz_args -DKORVO_FUZZ_ONLY=ON -DCMAKE_C_COMPILER=${KORVO_CLANG} -DCMAKE_CXX_COMPILER=${KORVO_CLANGXX}
                        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVO_WERROR=${KORVO_WERROR})
    if(CMAKE_CXX_COMPILER_LAUNCHER)
        list(APPEND korvo_fuzz_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
    # Always run the sub-build: it knows best whether a source changed.
    ExternalProject_Add(korvo_fuzzers
        SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
        BINARY_DIR ${KORVO_FUZZ_BUILD}
        CMAKE_ARGS ${korvo_fuzz_args}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        USES_TERMINAL_BUILD OFF)
    foreach(fuzzer ${KORVO_FUZZERS_LIST})
        add_test(NAME fuzz.${fuzzer}
                 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fuzz --check ${KORVO_FUZZ_BUILD} ${fuzzer}
                         ${KORVO_FUZZ_SECONDS})
        set_tests_properties(fuzz.${fuzzer} PROPERTIES LABELS fuzz TIMEOUT 300)
    endforeach()
    # The set-up itself: a planted fault is found and kept, with the inputs
    # on the way to it, in build/fuzz/artifacts/planted and the corpus.
    add_test(NAME fuzz.keeps-what-it-finds COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fuzz --self-test ${KORVO_FUZZ_BUILD})
    set_tests_properties(fuzz.keeps-what-it-finds PROPERTIES LABELS fuzz TIMEOUT 300)
elseif(KORVO_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "KORVO_REQUIRE_ALL_TESTS needs the fuzz targets: configure with -DKORVO_FUZZERS=ON")
endif()
