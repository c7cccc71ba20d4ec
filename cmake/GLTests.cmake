# Video and the OpenGL renderer on a real context: a test program that opens
# the full-screen window on a virtual X server (Xvfb with Mesa's software
# OpenGL) at 1920 x 1080. Tests that start an X server share the lock "xvfb",
# because concurrent "xvfb-run -a" calls can pick the same display number.
find_program(KORVO_XVFB_RUN xvfb-run)
file(GLOB KORVO_GL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/gl/*.cpp)

if(KORVO_XVFB_RUN AND KORVO_GL_TEST_SOURCES)
    add_executable(korvo_gl_tests ${KORVO_GL_TEST_SOURCES})
    target_include_directories(korvo_gl_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_options(korvo_gl_tests PRIVATE ${KORVO_WARNINGS})
    target_link_libraries(korvo_gl_tests PRIVATE korvo_lib GTest::gtest GTest::gtest_main)
    add_test(NAME e2e.gl.VideoAndRenderer
             COMMAND ${KORVO_XVFB_RUN} -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:korvo_gl_tests>)
    set_tests_properties(e2e.gl.VideoAndRenderer PROPERTIES
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;LIBGL_ALWAYS_SOFTWARE=1"
                         RESOURCE_LOCK xvfb LABELS e2e TIMEOUT 120)
elseif(NOT KORVO_XVFB_RUN)
    message(STATUS "xvfb-run not found: the OpenGL tests are not built")
endif()
