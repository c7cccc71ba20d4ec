# How often the shipped bots beat a few simple opponents over every shipped
# level and several seeds: a measurement of whole matches, minutes of CPU, so
# it has a label of its own and runs outside the unit tests.
file(GLOB KORVO_BOT_STRENGTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/lua/strength/*.cpp)
if(KORVO_BOT_STRENGTH_SOURCES)
    add_executable(korvo_bot_strength ${KORVO_BOT_STRENGTH_SOURCES}
                                      ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/MatchFixture.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/RecordingRenderer.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_include_directories(korvo_bot_strength PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_options(korvo_bot_strength PRIVATE ${KORVO_WARNINGS})
    target_compile_definitions(korvo_bot_strength PRIVATE
                               KORVO_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
                               KORVO_FONT_FILE="${KORVO_FONT_SOURCE}"
                               KORVO_OPPONENTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data/opponents")
    target_link_libraries(korvo_bot_strength PRIVATE korvo_lib GTest::gtest GTest::gmock)
    add_dependencies(korvo_bot_strength korvo_game_data)
    gtest_discover_tests(korvo_bot_strength TEST_PREFIX "botstrength." DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS botstrength TIMEOUT 1800)
endif()
