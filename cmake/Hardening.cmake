# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on: fortified
# functions, the stack protector, format checks, and a read-only relocation table bound at start-up
# (relro, bindnow). Taken for every build, so that the package is built as the tests saw it; the
# optimisation and debug flags stay the build type's.
option(SKYLARK_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(SKYLARK_DPKG_BUILDFLAGS dpkg-buildflags)
if(SKYLARK_HARDENING AND SKYLARK_DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${SKYLARK_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
      if(flag MATCHES "^-D_FORTIFY_SOURCE=")
        # Fortified functions need an optimised build.
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
      elseif(flag MATCHES "^-f(stack-protector|stack-clash-protection|cf-protection)" OR flag MATCHES "format")
        add_compile_options(${flag})
      elseif(flag MATCHES "^-Wl,-z,")
        add_link_options(${flag})
      endif()
    endforeach()
  endforeach()
elseif(SKYLARK_HARDENING)
  message(STATUS "dpkg-buildflags not found (package dpkg-dev): built without Debian's hardening flags")
endif()
