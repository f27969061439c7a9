# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack before it builds the package: the package's dependencies, computed by
# dpkg-shlibdeps from the program and its sound player as built, plus those no binary shows.
# (CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS would also add ldconfig calls for the private plug-in
# in lib/skylark/, which no library search path reaches and which needs none.)
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(SKYLARK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT SKYLARK_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps not found (package dpkg-dev): the package's dependencies cannot be computed")
endif()
# dpkg-shlibdeps wants to run in a source package: give it a folder that looks like one.
set(source "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${source}/debian")
file(WRITE "${source}/debian/control" "Source: skylark\n\nPackage: skylark\nArchitecture: any\n")
set(arguments)
foreach(binary IN LISTS CPACK_SKYLARK_BINARIES)
  list(APPEND arguments "-e${binary}")
endforeach()
execute_process(COMMAND ${SKYLARK_DPKG_SHLIBDEPS} -O ${arguments}
  WORKING_DIRECTORY "${source}"
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR NOT output MATCHES "shlibs:Depends=(.+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_SKYLARK_EXTRA_DEPENDS}")
