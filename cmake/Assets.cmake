# The asset generator and the rule that assembles the game directory from the
# text sources under assets/. The game directory lives in the source tree
# (game/, git-ignored) because ./scripts/play runs the program there; the tool
# rewrites only what it generates, so data/persons.json and screenshots stay.

file(GLOB KORVO_ASSET_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/assets/*.cpp)
add_executable(korvo_assets ${KORVO_ASSET_TOOL_SOURCES})
target_compile_options(korvo_assets PRIVATE ${KORVO_WARNINGS})
target_link_libraries(korvo_assets PRIVATE korvo_lib)
set_target_properties(korvo_assets PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(KORVO_GAME_DIR ${CMAKE_CURRENT_SOURCE_DIR}/game)
include(${CMAKE_CURRENT_LIST_DIR}/Font.cmake)
set(KORVO_FONT_COPY)
set(KORVO_FONT_INPUT)
if(KORVO_FONT_SOURCE)
    set(KORVO_FONT_INPUT ${KORVO_FONT_SOURCE})
    set(KORVO_FONT_COPY COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KORVO_FONT_SOURCE} ${KORVO_GAME_DIR}/data/font.ttf)
elseif(KORVO_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "DejaVuSansMono.ttf (fonts-dejavu-core) not found: the game has no font and the tests that print text cannot run")
else()
    message(WARNING "DejaVuSansMono.ttf (fonts-dejavu-core) not found: the game directory gets no font and the tests that print text fail")
endif()
file(GLOB_RECURSE KORVO_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
# The stamp lives in the game directory, so removing that directory rebuilds it.
set(KORVO_ASSET_STAMP ${KORVO_GAME_DIR}/.generated)

add_custom_command(
    OUTPUT ${KORVO_ASSET_STAMP}
    COMMAND korvo_assets build ${CMAKE_CURRENT_SOURCE_DIR}/assets ${KORVO_GAME_DIR}
    ${KORVO_FONT_COPY}
    COMMAND ${CMAKE_COMMAND} -E touch ${KORVO_ASSET_STAMP}
    DEPENDS korvo_assets ${KORVO_ASSET_SOURCES} ${KORVO_FONT_INPUT}
    COMMENT "Assembling the game directory ${KORVO_GAME_DIR}"
    VERBATIM)
add_custom_target(korvo_game_data ALL DEPENDS ${KORVO_ASSET_STAMP})

# Review aid, not part of ALL: one picture of every texture folder.
add_custom_target(
    korvo_contact_sheet
    COMMAND korvo_assets sheet ${KORVO_GAME_DIR} ${CMAKE_BINARY_DIR}/contact-sheet.tga
    DEPENDS korvo_game_data
    COMMENT "Writing ${CMAKE_BINARY_DIR}/contact-sheet.tga"
    VERBATIM)
