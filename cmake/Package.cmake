# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of the installed program, built by CPack. Its dependencies are
# computed by dpkg-shlibdeps from the binaries it holds (cmake/PackageDepends.cmake); its binaries
# are stripped of symbols and of the compiler's notes; with SOURCE_DATE_EPOCH set (the Makefile
# sets it to the commit's time) two builds of one commit give the same bytes.
if(DEFINED ENV{DEBEMAIL})
  set(maintainer_default "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(maintainer_default "Skylark maintainers <skylark@example.org>")
endif()
set(SKYLARK_MAINTAINER "${maintainer_default}" CACHE STRING
  "The Debian package's maintainer, also the signature of its changelog (DEBFULLNAME and DEBEMAIL by default)")

# The licence and the changelog, where Debian keeps them.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/skylark)
if(SKYLARK_HOMEPAGE)
  set(SKYLARK_COPYRIGHT_SOURCE "\nSource: ${SKYLARK_HOMEPAGE}")
else()
  set(SKYLARK_COPYRIGHT_SOURCE "")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${doc_dir})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(package_docs ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skylark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SKYLARK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse code tutor for pilots")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "Skylark teaches you to recognise the Morse letters by ear, so that you
can identify radio navigation aids (VORs, NDBs, localizers, compass locators)
from their coded identifiers: a 21-level letter trainer, a 10-level NAVAID
trainer, lesson pages, a clickable Morse chart and a marker-beacon page.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripNotes.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
if(SKYLARK_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SKYLARK_HOMEPAGE}")
endif()
# Depends: dpkg-shlibdeps on the binaries the package holds (cmake/PackageDepends.cmake), and what no
# binary shows: the fonts the window is laid out for.
set(CPACK_SKYLARK_BINARIES ${SKYLARK_BIN_DIR}/skylark ${SKYLARK_BIN_DIR}/libskylark_sdl_sound.so)
set(CPACK_SKYLARK_EXTRA_DEPENDS "fonts-liberation2")
# Station data for Ident check's real stations: FlightGear's navaids (none is shipped; it goes stale).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "flightgear-data-base")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageDepends.cmake)
include(CPack)
