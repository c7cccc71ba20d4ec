# How often the shipped bots beat a few simple opponents over every shipped
# level and several seeds: a measurement of whole matches, minutes of CPU, so
# it has a label of its own. A test per level lets CTest spread the levels
# over the cores; the summary adds their rows up once they have all run.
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
    # The shipped levels are those of assets/levels, one test each.
    file(GLOB KORVO_BOT_STRENGTH_LEVELS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/levels/*.level)
    set(KORVO_BOT_STRENGTH_TESTS)
    foreach(level_file ${KORVO_BOT_STRENGTH_LEVELS})
        get_filename_component(level ${level_file} NAME_WE)
        add_test(NAME botstrength.${level}
                 COMMAND korvo_bot_strength --gtest_filter=AgainstSimpleOpponents/BotStrengthTest.*/${level})
        list(APPEND KORVO_BOT_STRENGTH_TESTS botstrength.${level})
    endforeach()
    set_tests_properties(${KORVO_BOT_STRENGTH_TESTS} PROPERTIES LABELS botstrength TIMEOUT 600)
    add_test(NAME botstrength.summary COMMAND korvo_bot_strength --gtest_filter=BotStrengthSummary.*)
    set_tests_properties(botstrength.summary PROPERTIES LABELS botstrength TIMEOUT 60
                                                        DEPENDS "${KORVO_BOT_STRENGTH_TESTS}")
endif()
