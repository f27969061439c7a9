# `make package`: a Debian package of the installed program, built by CPack. It depends on the
# runtime libraries only.
set(SKYLARK_MAINTAINER "Skylark maintainers <skylark@example.org>" CACHE STRING "The Debian package's maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skylark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SKYLARK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse code tutor for pilots")
set(CPACK_PACKAGE_DESCRIPTION "Skylark teaches you to recognise the Morse letters by ear, so that you can identify
radio navigation aids (VORs, NDBs, localizers, compass locators) from their coded
identifiers: a 21-level letter trainer, a 10-level NAVAID trainer, lesson pages, a
clickable Morse chart and a marker-beacon page.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SKYLARK_MAKER_URL}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libstdc++6 (>= 12), libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libsdl2-2.0-0 (>= 2.0.12), fonts-liberation2")
include(CPack)
