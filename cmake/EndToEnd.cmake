# End-to-end tests: the real program on a virtual X server (Xvfb, Mesa's
# software OpenGL, the dummy audio driver) in a temporary copy of the game
# directory, driven by console lines, xdotool and signals. Each source file in
# tests/e2e/ is one test program and one test, run on a virtual X server of its own
# (scripts/with-xvfb), so they can run side by side.
find_program(KORVO_XVFB Xvfb)
find_program(KORVO_XDOTOOL xdotool)
find_package(X11)
# SDL's message box on X11 draws with the server's core fonts (xfonts-base).
find_file(KORVO_X_CORE_FONTS fonts.dir PATHS /usr/share/fonts/X11/misc NO_DEFAULT_PATH)
file(GLOB KORVO_E2E_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/*.cpp)

if(KORVO_XVFB AND KORVO_XDOTOOL AND X11_FOUND AND KORVO_X_CORE_FONTS AND KORVO_E2E_TEST_SOURCES)
    # Every run starts from a copy of the assembled game directory.
    foreach(test_source ${KORVO_E2E_TEST_SOURCES})
        get_filename_component(test_name ${test_source} NAME_WE)
        set(test_target korvo_e2e_${test_name})
        add_executable(${test_target} ${test_source})
        target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        target_compile_options(${test_target} PRIVATE ${KORVO_WARNINGS})
        target_compile_definitions(${test_target} PRIVATE
            KORVO_PROGRAM="$<TARGET_FILE:korvo>"
            KORVO_GAME_SOURCE="${KORVO_GAME_DIR}")
        target_link_libraries(${test_target} PRIVATE X11::X11 GTest::gtest GTest::gtest_main)
        add_dependencies(${test_target} korvo korvo_game_data)
        add_test(NAME e2e.${test_name}
                 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/with-xvfb $<TARGET_FILE:${test_target}>)
        set_tests_properties(e2e.${test_name} PROPERTIES
                             ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=x11;LIBGL_ALWAYS_SOFTWARE=1"
                             LABELS e2e TIMEOUT 300)
    endforeach()
elseif(KORVO_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "Xvfb, xdotool, the X11 headers or the X core fonts missing: the end-to-end tests cannot be built")
else()
    message(STATUS "Xvfb, xdotool, the X11 headers or the X core fonts missing: the end-to-end tests are not built")
endif()
