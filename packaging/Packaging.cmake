# The Debian package, made by CPack from the install rules of this build tree: the package holds
# exactly what `cmake --install` puts in a prefix, with /usr as the prefix, and nothing is built
# twice (scripts/package.sh; the reasons for CPack are in its header).

# Debian's own documents of the package: the machine-readable copyright and CHANGELOG in the
# form of a Debian changelog.
set(GB_MAINTAINER "gorbesil developers <gorbesil@users.noreply.github.com>")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(gb_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${gb_changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND sh -c "sh '${CMAKE_CURRENT_LIST_DIR}/debian-changelog.sh' \
                                  '${GB_SOURCE_ROOT}/CHANGELOG' '${GB_MAINTAINER}' | gzip -9n \
                                  > '${gb_changelog}'"
                   DEPENDS ${GB_SOURCE_ROOT}/CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/debian-changelog.sh
                   VERBATIM)
add_custom_target(changelog_gz ALL DEPENDS ${gb_changelog})
install(FILES ${gb_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gorbesil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GB_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # gorbesil_VERSION_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "explosion-hazard category of a technological block of a chemical plant")
# CPack sets it out as Debian wants: the summary first, then these lines indented, "." between
# paragraphs.
set(CPACK_PACKAGE_DESCRIPTION
    "gorbesil computes, from the parameters of a block's vapour-gas phase, its
liquid phase and up to 20 components, the block's energy potential, the
reduced mass of vapours, the relative energy potential and from these the
explosion-hazard category 1, 2 or 3. The window is in Russian; it keeps each
block in a block file (*.zmt), lists inputs and results, prints a protocol,
shows what would change the category and fills values from a library of 58
substances with their sources.

zmtcalc computes block files without the window: the category in plain
text, JSON or CSV, the protocol as text or PDF, the calculation note, the
register of a plant's blocks and the margins to a change of category.")
# The libraries come from the binaries; the rest is loaded by name at run time: Qt's platform
# plugins (the window on X11 or Wayland, and offscreen), Qt's Russian translation and the
# protocol's font. lp, for printing to a queue, is a suggestion.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
