# Checks that the code of each layer folder includes only its own folder and the folders of the
# layers before it.
#
#   cmake -DROOT=<source tree> -DLAYERS="platform/core;...;ui" -P CheckLayerIncludes.cmake
#
# Every .h, .cpp and .c file under a layer folder is read; each #include "x/y.h" whose first
# path part(s) name a layer is checked against the file's own layer. Includes of files outside
# the layers (tests, tools) are not the layers' business. Fails with one line per offence.

if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "ROOT and LAYERS must be given")
endif()

# The layer a path (relative to ROOT) lies in, or -1. Longer names first, so that
# "platform/core/x.h" is not taken for a layer named "platform".
function(layer_of path out)
  set(best -1)
  set(bestlen 0)
  set(index 0)
  foreach(layer ${LAYERS})
    string(LENGTH "${layer}/" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    if(head STREQUAL "${layer}/" AND len GREATER bestlen)
      set(best ${index})
      set(bestlen ${len})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

set(offences "")
set(checked 0)
foreach(layer ${LAYERS})
  file(GLOB_RECURSE sources RELATIVE "${ROOT}"
       "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp" "${ROOT}/${layer}/*.c")
  foreach(source ${sources})
    layer_of("${source}" own)
    # A file of a nested layer is checked once, as part of that layer.
    list(GET LAYERS ${own} ownName)
    if(NOT ownName STREQUAL layer)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
      layer_of("${target}" theirs)
      if(theirs GREATER own)
        list(GET LAYERS ${theirs} theirName)
        list(APPEND offences "${source}: includes ${target} (${theirName} builds on ${layer})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences)
  list(JOIN offences "\n" text)
  message(FATAL_ERROR "Includes against the layers:\n${text}")
endif()
message(STATUS "${checked} files include only their own and lower layers")
