# cpack -G DEB: a Debian package of what cmake --install puts under /usr
# (cmake/Install.cmake). ./scripts/package builds it in a tree of its own
# with Debian's build flags, checks it with lintian and, with --check,
# installs it and starts the installed game.
#
# What a Debian package needs beyond the install rules is added to the
# staged tree only (packaging/deb-stage.cmake), so a plain install keeps
# its uncompressed manual page and its own copy of the font:
#   usr/share/doc/korvo/copyright, changelog.Debian.gz
#   usr/share/man/man6/korvo.6.gz
#   data/font.ttf a link to the font of the Debian package it came from

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision: the packaging's own count for one game version, back
# to 1 with every new PROJECT_VERSION.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian keeps the programs of games in /usr/games (lintian fails a package of
# the section games without one there). The launcher finds the data relative
# to itself, so only the tree the package is made from needs to know.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "games")
    message(STATUS "A Debian package of this tree puts the launcher in /usr/${CMAKE_INSTALL_BINDIR}, "
                   "not in /usr/games: configure with -DCMAKE_INSTALL_BINDIR=games (./scripts/package does)")
endif()
set(KORVO_PACKAGE_MAINTAINER "Seed 45bcb9b2 maintainers <maintainers@users.noreply.c-seed-45bcb9b2.example>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${KORVO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "The Korvo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "same-screen action game for two to fifteen people")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Korvo is played by two to fifteen people sharing one computer. Everyone steers\n"
    "a small fighter with a keyboard set or a game controller through block-built\n"
    "levels and shoots the others with seventeen weapons, round after round, in\n"
    "one view of the whole level or on a split screen.\n"
    "\n"
    "Statistics persist between runs, a drop-down console takes commands at any\n"
    "time, and a person's profile can carry a skin, voices and a Lua script that\n"
    "plays for them; two such bots come with the game.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# dpkg-shlibdeps finds the libraries the program links; the font it reads
# through the data link is invisible to it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(KORVO_FONT_PACKAGE fonts-dejavu-core)
execute_process(COMMAND dpkg-query -S ${KORVO_FONT_SOURCE}
                OUTPUT_VARIABLE korvo_font_owner ERROR_QUIET RESULT_VARIABLE korvo_font_query)
if(korvo_font_query EQUAL 0 AND korvo_font_owner MATCHES "^([^:, ]+): ")
    set(KORVO_FONT_PACKAGE ${CMAKE_MATCH_1})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${KORVO_FONT_PACKAGE})

# A package holds no debugging information. Its files are root's (cpack
# writes every entry so) with the modes the install rules give them, and
# its control files with the modes dpkg expects.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Read by packaging/deb-stage.cmake, which runs inside cpack.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/deb-stage.cmake)
set(CPACK_KORVO_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(CPACK_KORVO_DATADIR ${KORVO_INSTALL_DATADIR})
set(CPACK_KORVO_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_KORVO_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
set(CPACK_KORVO_FONT ${KORVO_FONT_SOURCE})
set(CPACK_KORVO_FONT_PACKAGE ${KORVO_FONT_PACKAGE})

# A source package of the repository, not of a working tree with its builds in it.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/game/" "\\\\.swp$")

include(CPack)
