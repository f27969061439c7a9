# Keeps the floors honest: src/core includes only the standard library (and the system's C headers),
# src/sound adds SDL but nothing of the window, and only src/ui and main.cpp include src/ui.
# Run as: cmake -DSRC=<path to src> -P CheckLayers.cmake   (fails listing every include that climbs)
if(NOT DEFINED SRC)
  message(FATAL_ERROR "CheckLayers: pass -DSRC=<the src folder>")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)
set(violations "")

# Appends "file:line: include" for every line of the given files that matches the pattern.
function(find_includes pattern why)
  foreach(file IN LISTS ARGN)
    file(STRINGS "${file}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel "${SRC}" "${file}")
      string(STRIP "${line}" line)
      list(APPEND violations "src/${rel}: ${line}  (${why})")
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE core_files "${SRC}/core/*.h" "${SRC}/core/*.cpp")
file(GLOB_RECURSE sound_files "${SRC}/sound/*.h" "${SRC}/sound/*.cpp")
file(GLOB_RECURSE all_files "${SRC}/*.h" "${SRC}/*.cpp")
file(GLOB_RECURSE ui_files "${SRC}/ui/*.h" "${SRC}/ui/*.cpp")
list(REMOVE_ITEM all_files ${ui_files} "${SRC}/main.cpp")

if(NOT core_files)
  message(FATAL_ERROR "CheckLayers: no sources under ${SRC}/core")
endif()

set(include_re "^[ \t]*#[ \t]*include[ \t]*")
find_includes("${include_re}<(Q|SDL)" "core uses the standard library only" ${core_files})
find_includes("${include_re}\"(sound|ui)/" "core includes no floor above it" ${core_files})
find_includes("${include_re}<Q" "sound includes no Qt" ${sound_files})
find_includes("${include_re}\"ui/" "only ui and main.cpp include ui" ${all_files})

list(REMOVE_DUPLICATES violations)
list(LENGTH violations count)
if(count GREATER 0)
  string(REPLACE ";" "\n  " text "${violations}")
  message(FATAL_ERROR "${count} include(s) climb a floor:\n  ${text}")
endif()
list(LENGTH core_files n_core)
list(LENGTH sound_files n_sound)
message(STATUS "Floors are honest: ${n_core} core and ${n_sound} sound files include nothing above them")
