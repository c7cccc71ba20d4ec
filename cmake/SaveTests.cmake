# The persons file under hostile conditions: a writer killed with SIGKILL in the
# middle of its saves, and a file system with no room left. The writer is a
# small program of its own around the game's save path, so the test can kill
# it as hard as a crash or a power cut would end the game.
file(GLOB KORVO_SAVE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/save/*Test.cpp)

if(KORVO_SAVE_TEST_SOURCES)
    add_executable(korvo_persons_writer ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/save/PersonsWriter.cpp)
    target_include_directories(korvo_persons_writer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_options(korvo_persons_writer PRIVATE ${KORVO_WARNINGS})
    target_link_libraries(korvo_persons_writer PRIVATE korvo_lib)

    add_executable(korvo_save_tests ${KORVO_SAVE_TEST_SOURCES})
    target_include_directories(korvo_save_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_options(korvo_save_tests PRIVATE ${KORVO_WARNINGS})
    target_compile_definitions(korvo_save_tests PRIVATE
                               KORVO_PERSONS_WRITER="$<TARGET_FILE:korvo_persons_writer>")
    target_link_libraries(korvo_save_tests PRIVATE korvo_lib GTest::gtest GTest::gtest_main)
    add_dependencies(korvo_save_tests korvo_persons_writer)
    gtest_discover_tests(korvo_save_tests TEST_PREFIX "save." DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS save TIMEOUT 120)
endif()
