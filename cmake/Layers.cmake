# The program is built as one static library per folder of source/, each
# linking only the layers below it (source/README.md draws the map). The table
# below is the one place the layers are written down: KORVO_LAYER_<name> lists
# the folders whose headers the layer may include. The simulation (world,
# match, lua) may not include the renderer: drawing a round is the view's job.
set(KORVO_LAYERS base net renderer platform console gui script people world match lua view menu app)

set(KORVO_LAYER_base)
set(KORVO_LAYER_net base)
set(KORVO_LAYER_renderer base)
set(KORVO_LAYER_platform base renderer)
set(KORVO_LAYER_console base renderer platform)
set(KORVO_LAYER_gui base renderer platform)
set(KORVO_LAYER_script base)
set(KORVO_LAYER_people base platform console script)
set(KORVO_LAYER_world base platform console script people)
set(KORVO_LAYER_match base platform console script people world)
set(KORVO_LAYER_lua base platform console script people world)
set(KORVO_LAYER_view base renderer platform console script people world match)
set(KORVO_LAYER_menu base renderer platform console gui script people world match view)
set(KORVO_LAYER_app base net renderer platform console gui script people world match lua view menu)

# The outside libraries each layer uses directly. OpenGL belongs to the
# renderer and the window, SDL to the platform layer and the program's entry,
# Lua to its binding; Xlib only to the window's guard against the X server;
# ENet only to the network layer.
set(KORVO_LAYER_LIBS_renderer OpenGL::GL)
set(KORVO_LAYER_LIBS_platform PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::SDL2 OpenGL::GL X11::X11)
set(KORVO_LAYER_LIBS_net PkgConfig::ENET)
set(KORVO_LAYER_LIBS_lua PkgConfig::LUA)
set(KORVO_LAYER_LIBS_app PkgConfig::SDL2)

foreach(layer ${KORVO_LAYERS})
    file(GLOB_RECURSE KORVO_LAYER_SOURCES_${layer} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/source/${layer}/*.cpp)
    file(GLOB_RECURSE KORVO_LAYER_HEADERS_${layer} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/source/${layer}/*.h)
endforeach()
list(REMOVE_ITEM KORVO_LAYER_SOURCES_app ${CMAKE_CURRENT_SOURCE_DIR}/source/app/main.cpp)

# Every source of the library, in layer order (the fuzz build takes a part of it).
set(KORVO_SOURCES)
foreach(layer ${KORVO_LAYERS})
    list(APPEND KORVO_SOURCES ${KORVO_LAYER_SOURCES_${layer}})
endforeach()

# One check per layer, run before its library compiles: an include of a layer
# it may not use stops the build with the file and the line.
function(korvo_layer_check layer)
    set(stamp ${CMAKE_BINARY_DIR}/layers/${layer}.checked)
    string(REPLACE ";" "," allowed "${layer};${KORVO_LAYER_${layer}}")
    string(REPLACE ";" "," all "${KORVO_LAYERS}")
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} "-DALLOWED=${allowed}" "-DALL=${all}"
                -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/source -DSTAMP=${stamp}
                -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayer.cmake
        DEPENDS ${KORVO_LAYER_SOURCES_${layer}} ${KORVO_LAYER_HEADERS_${layer}}
                ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayer.cmake ${CMAKE_CURRENT_SOURCE_DIR}/cmake/Layers.cmake
        COMMENT "Checking the includes of source/${layer}"
        VERBATIM)
    add_custom_target(korvo_layer_check_${layer} DEPENDS ${stamp})
endfunction()

foreach(layer ${KORVO_LAYERS})
    korvo_layer_check(${layer})
endforeach()

# korvo_add_layers(suffix): the layer libraries korvo_<layer><suffix>, and
# korvo_lib<suffix>, an interface library of them all for the program, the
# tests, the benchmarks and the asset tool.
function(korvo_add_layers suffix)
    add_library(korvo_lib${suffix} INTERFACE)
    foreach(layer ${KORVO_LAYERS})
        set(name korvo_${layer}${suffix})
        add_library(${name} STATIC ${KORVO_LAYER_SOURCES_${layer}})
        target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/source)
        target_compile_options(${name} PRIVATE ${KORVO_WARNINGS})
        foreach(below ${KORVO_LAYER_${layer}})
            target_link_libraries(${name} PUBLIC korvo_${below}${suffix})
        endforeach()
        target_link_libraries(${name} PUBLIC ${KORVO_LAYER_LIBS_${layer}} Threads::Threads)
        add_dependencies(${name} korvo_layer_check_${layer})
        if(layer STREQUAL "base")
            target_compile_definitions(${name} PUBLIC KORVO_VERSION="${PROJECT_VERSION}")
        endif()
        target_link_libraries(korvo_lib${suffix} INTERFACE ${name})
    endforeach()
endfunction()
