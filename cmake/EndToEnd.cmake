# End-to-end tests: the real program on a virtual X server (Xvfb, Mesa's
# software OpenGL, the dummy audio driver) in a temporary copy of the game
# directory, driven by console lines, xdotool and signals. Each source file in
# tests/e2e/ is one test program and one test, run under its own xvfb-run; the
# lock "xvfb" keeps them from racing the other X tests for a display number.
find_program(KORVO_XVFB_RUN xvfb-run)
find_program(KORVO_XDOTOOL xdotool)
find_package(X11)
file(GLOB KORVO_E2E_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/*.cpp)

if(KORVO_XVFB_RUN AND KORVO_XDOTOOL AND X11_FOUND AND KORVO_E2E_TEST_SOURCES)
    # The assembled game directory when the build makes one; without it the
    # tests make up a minimal one.
    set(KORVO_E2E_GAME_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/game)
    foreach(test_source ${KORVO_E2E_TEST_SOURCES})
        get_filename_component(test_name ${test_source} NAME_WE)
        set(test_target korvo_e2e_${test_name})
        add_executable(${test_target} ${test_source})
        target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        target_compile_options(${test_target} PRIVATE ${KORVO_WARNINGS})
        target_compile_definitions(${test_target} PRIVATE
            KORVO_PROGRAM="$<TARGET_FILE:korvo>"
            KORVO_GAME_SOURCE="${KORVO_E2E_GAME_SOURCE}"
            KORVO_TEST_FONT="/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")
        target_link_libraries(${test_target} PRIVATE X11::X11 GTest::gtest GTest::gtest_main)
        add_dependencies(${test_target} korvo)
        if(TARGET korvo_game_data)
            add_dependencies(${test_target} korvo_game_data)
        endif()
        add_test(NAME e2e.${test_name}
                 COMMAND ${KORVO_XVFB_RUN} -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${test_target}>)
        set_tests_properties(e2e.${test_name} PROPERTIES
                             ENVIRONMENT "SDL_AUDIODRIVER=dummy;LIBGL_ALWAYS_SOFTWARE=1"
                             RESOURCE_LOCK xvfb LABELS e2e TIMEOUT 300)
    endforeach()
else()
    message(STATUS "xvfb-run, xdotool or the X11 headers missing: the end-to-end tests are not built")
endif()
