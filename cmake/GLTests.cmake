# Video and the OpenGL renderer on a real context: a test program that opens
# the full-screen window on a virtual X server (Xvfb with Mesa's software
# OpenGL) at 1920 x 1080, started by scripts/with-xvfb with a display of its own.
find_program(KORVO_XVFB Xvfb)
file(GLOB KORVO_GL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/gl/*.cpp)

if(KORVO_XVFB AND KORVO_GL_TEST_SOURCES)
    add_executable(korvo_gl_tests ${KORVO_GL_TEST_SOURCES})
    target_include_directories(korvo_gl_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_options(korvo_gl_tests PRIVATE ${KORVO_WARNINGS})
    target_link_libraries(korvo_gl_tests PRIVATE korvo_lib GTest::gtest GTest::gtest_main)
    # The world renderer's frame is drawn with the game's own data.
    target_compile_definitions(korvo_gl_tests PRIVATE KORVO_GAME_DIR="${CMAKE_CURRENT_SOURCE_DIR}/game")
    if(TARGET korvo_game_data)
        add_dependencies(korvo_gl_tests korvo_game_data)
    endif()
    add_test(NAME e2e.gl.VideoAndRenderer
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/with-xvfb $<TARGET_FILE:korvo_gl_tests>)
    set_tests_properties(e2e.gl.VideoAndRenderer PROPERTIES
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=x11;LIBGL_ALWAYS_SOFTWARE=1"
                         LABELS e2e TIMEOUT 120)
    # The HUD once more on a small screen, where its parts come closest.
    add_test(NAME e2e.gl.Hud800x600
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/with-xvfb $<TARGET_FILE:korvo_gl_tests>
                     --gtest_filter=HudGLTest.*)
    set_tests_properties(e2e.gl.Hud800x600 PROPERTIES
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=x11;LIBGL_ALWAYS_SOFTWARE=1;KORVO_XVFB_SCREEN=800x600x24"
                         LABELS e2e TIMEOUT 120)
elseif(NOT KORVO_XVFB AND KORVO_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "Xvfb not found: the OpenGL tests cannot be built")
elseif(NOT KORVO_XVFB)
    message(STATUS "Xvfb not found: the OpenGL tests are not built")
endif()
