# The fuzz targets, built with clang's libFuzzer, AddressSanitizer and UBSan in
# a configuration of their own (cmake/Fuzz.cmake starts it with
# -DKORVO_FUZZ_ONLY=ON). Only the parts of the program that read the fuzzed
# inputs are compiled: the application frame, the menu, the widgets, the
# match and the OpenGL renderer are left out.

include(${CMAKE_CURRENT_LIST_DIR}/FuzzList.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Font.cmake)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang++ (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
endif()

set(KORVO_FUZZ_SOURCES ${KORVO_SOURCES})
list(FILTER KORVO_FUZZ_SOURCES EXCLUDE REGEX
     "/source/(gui/|match/modes/|app/|menu/|platform/MainLoop|match/Game\\.cpp|match/Round\\.cpp|match/RoundScripts|view/WorldRenderer|platform/PlainScreen|renderer/GL1Renderer)")

# The gcc builds hold the code to the warning flags; clang's own reading of
# them (-Wshadow of fields, struct and class tags) would only be noise here.
set(KORVO_FUZZ_WARNINGS -Wall -Wextra -Wno-mismatched-tags)
set(KORVO_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

add_library(korvo_fuzz_lib STATIC ${KORVO_FUZZ_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/RecordingRenderer.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/FuzzTarget.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/WriteGuard.cpp)
target_include_directories(korvo_fuzz_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/source ${CMAKE_CURRENT_SOURCE_DIR}/tests
                                                 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
target_compile_options(korvo_fuzz_lib PRIVATE ${KORVO_FUZZ_WARNINGS})
target_compile_options(korvo_fuzz_lib PUBLIC ${KORVO_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
target_compile_definitions(korvo_fuzz_lib PUBLIC KORVO_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
                                                  KORVO_VERSION="${PROJECT_VERSION}"
                                                  KORVO_FONT_FILE="${KORVO_FONT_SOURCE}")
target_link_options(korvo_fuzz_lib PUBLIC ${KORVO_FUZZ_FLAGS} -fsanitize=fuzzer
                    "LINKER:--wrap=fopen,--wrap=fopen64")
target_link_libraries(korvo_fuzz_lib PUBLIC PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::SDL2
                                            PkgConfig::LUA PkgConfig::ENET OpenGL::GL X11::X11 Threads::Threads)

foreach(fuzzer ${KORVO_FUZZERS_LIST})
    korvo_fuzzer_source(${fuzzer} source)
    add_executable(korvo_fuzz_${fuzzer} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${source})
    target_compile_options(korvo_fuzz_${fuzzer} PRIVATE ${KORVO_FUZZ_WARNINGS})
    target_link_libraries(korvo_fuzz_${fuzzer} PRIVATE korvo_fuzz_lib)
endforeach()

# A planted fault for the self-test of the set-up (scripts/fuzz --self-test):
# no part of the game, never fuzzed for long.
add_executable(korvo_fuzz_planted ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/PlantedCrashFuzzer.cpp)
target_compile_options(korvo_fuzz_planted PRIVATE ${KORVO_FUZZ_WARNINGS})
target_link_libraries(korvo_fuzz_planted PRIVATE korvo_fuzz_lib)
