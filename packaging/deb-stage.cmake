# Run by cpack (CPACK_PRE_BUILD_SCRIPTS, cmake/Package.cmake) on the staged
# tree of the Debian package, before it is packed: what Debian asks of a
# package beyond a plain install.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/${CPACK_KORVO_DOCDIR})
set(KORVO_DEB_VERSION ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
# SOURCE_DATE_EPOCH, when set, makes the date and so the package reproducible.
string(TIMESTAMP KORVO_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# gzip -9n: the best compression, and no name or time in the header, which
# lintian wants of documentation.
function(korvo_gzip file)
    execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Unable to compress ${file}")
    endif()
endfunction()

file(MAKE_DIRECTORY ${doc})
configure_file(${CPACK_KORVO_PACKAGING_DIR}/copyright.in ${doc}/copyright @ONLY)
configure_file(${CPACK_KORVO_PACKAGING_DIR}/changelog.Debian.in ${doc}/changelog.Debian @ONLY)
korvo_gzip(${doc}/changelog.Debian)

file(GLOB manual_pages ${root}/${CPACK_KORVO_MANDIR}/man*/*)
foreach(page ${manual_pages})
    if(NOT page MATCHES "\\.gz$")
        korvo_gzip(${page})
    endif()
endforeach()

# The font stays in the package it came from, which the game depends on; the
# data folder links to it, relatively as within /usr a link should be.
set(font ${root}/${CPACK_KORVO_DATADIR}/data/font.ttf)
if(NOT EXISTS ${font})
    message(FATAL_ERROR "The staged tree has no ${font}: is the game data built?")
endif()
get_filename_component(font_folder ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_KORVO_DATADIR}/data ABSOLUTE)
file(RELATIVE_PATH font_link ${font_folder} ${CPACK_KORVO_FONT})
file(REMOVE ${font})
file(CREATE_LINK ${font_link} ${font} SYMBOLIC)
