# Checks of the assembled game directory: every texture folder, level, sample
# and the music, read the way the program reads them. The level checks share
# the generator's reachability analysis, so a level file that was edited by
# hand is held to the same rules as a generated one.

file(GLOB KORVO_DATA_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/*.cpp)
if(KORVO_DATA_TEST_SOURCES)
    add_executable(korvo_data_tests ${KORVO_DATA_TEST_SOURCES}
                                    ${CMAKE_CURRENT_SOURCE_DIR}/tools/assets/LevelCheck.cpp)
    target_include_directories(korvo_data_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tools/assets)
    target_compile_options(korvo_data_tests PRIVATE ${KORVO_WARNINGS})
    target_link_libraries(korvo_data_tests PRIVATE korvo_lib GTest::gtest GTest::gtest_main)
    add_dependencies(korvo_data_tests korvo_game_data)
    gtest_discover_tests(korvo_data_tests TEST_PREFIX "data." DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${KORVO_GAME_DIR}
                         PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy LABELS data)
endif()
