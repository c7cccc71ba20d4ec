# cmake --install: the program, the assembled game data, the launcher that
# runs the game in the user's data folder, the desktop entry, the icon and the
# manual page, in the places GNUInstallDirs names (all under the prefix):
#   bin/korvo                                  the launcher
#   libexec/korvo/korvo                        the program itself
#   share/games/korvo/{data,levels,textures,sound,profiles}
#   share/applications/korvo.desktop
#   share/icons/hicolor/scalable/apps/korvo.svg
#   share/man/man6/korvo.6
# The player's own files (data/persons.json, screenshots, profiles added by
# hand to game/) stay out. The launcher finds the program and the data
# relative to itself, so a tree installed under DESTDIR or moved whole works.
include(GNUInstallDirs)

# The folders an install makes are everyone's to read whatever the umask of
# the one who installs; the files get their modes from the rules below.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Apart from share/korvo, which is the default user folder of a ~/.local install.
set(KORVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/korvo CACHE STRING
    "Folder of the installed game data, relative to the prefix")
set(KORVO_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_LIBEXECDIR}/korvo CACHE STRING
    "Folder of the installed program, relative to the prefix")

install(TARGETS korvo RUNTIME DESTINATION ${KORVO_INSTALL_PROGRAMDIR})

function(korvo_full_install_path variable relative)
    if(IS_ABSOLUTE "${relative}")
        set(${variable} "${relative}" PARENT_SCOPE)
    else()
        set(${variable} "${CMAKE_INSTALL_PREFIX}/${relative}" PARENT_SCOPE)
    endif()
endfunction()
korvo_full_install_path(korvo_full_bindir ${CMAKE_INSTALL_BINDIR})
korvo_full_install_path(korvo_full_datadir ${KORVO_INSTALL_DATADIR})
korvo_full_install_path(korvo_full_programdir ${KORVO_INSTALL_PROGRAMDIR})
file(RELATIVE_PATH KORVO_LAUNCHER_TO_DATA ${korvo_full_bindir} ${korvo_full_datadir})
file(RELATIVE_PATH KORVO_LAUNCHER_TO_PROGRAM ${korvo_full_bindir} ${korvo_full_programdir}/korvo)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/korvo.in ${CMAKE_BINARY_DIR}/packaging/korvo @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/korvo DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/korvo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The manual page names the version project() gives.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/korvo.6.in ${CMAKE_BINARY_DIR}/packaging/korvo.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/korvo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(TARGET korvo_game_data)
    install(FILES ${KORVO_GAME_DIR}/data/korvo_icon.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME korvo.svg)
    # data/ also holds what the player writes; only the kinds of file the
    # build puts there are taken.
    install(DIRECTORY ${KORVO_GAME_DIR}/data DESTINATION ${KORVO_INSTALL_DATADIR}
            FILES_MATCHING PATTERN "*.json" PATTERN "*.script" PATTERN "*.ttf" PATTERN "*.bmp"
            PATTERN "persons.json" EXCLUDE PATTERN "menu.json" EXCLUDE PATTERN "replays" EXCLUDE)
    install(DIRECTORY ${KORVO_GAME_DIR}/levels ${KORVO_GAME_DIR}/textures ${KORVO_GAME_DIR}/sound
            DESTINATION ${KORVO_INSTALL_DATADIR})
    # Only the example profiles: game/profiles may also hold the developer's own.
    file(GLOB korvo_example_profiles LIST_DIRECTORIES true CONFIGURE_DEPENDS
         RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/assets/profiles ${CMAKE_CURRENT_SOURCE_DIR}/assets/profiles/*)
    foreach(profile ${korvo_example_profiles})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/assets/profiles/${profile})
            install(DIRECTORY ${KORVO_GAME_DIR}/profiles/${profile} DESTINATION ${KORVO_INSTALL_DATADIR}/profiles)
        endif()
    endforeach()
endif()

# The end-to-end test of an installation installs this very build.
if(TARGET korvo_e2e_InstallTest)
    find_program(KORVO_DESKTOP_FILE_VALIDATE desktop-file-validate)
    target_compile_definitions(korvo_e2e_InstallTest PRIVATE
        KORVO_BUILD_DIR="${CMAKE_BINARY_DIR}"
        KORVO_CMAKE="${CMAKE_COMMAND}"
        KORVO_DESKTOP_FILE_VALIDATE="${KORVO_DESKTOP_FILE_VALIDATE}"
        KORVO_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}"
        KORVO_INSTALL_DATADIR="${KORVO_INSTALL_DATADIR}"
        KORVO_INSTALL_PROGRAMDIR="${KORVO_INSTALL_PROGRAMDIR}"
        KORVO_INSTALL_SHAREDIR="${CMAKE_INSTALL_DATADIR}")
endif()
