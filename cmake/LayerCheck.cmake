# Fails when a file of a lower layer includes a file of a higher one, naming both. The configure step runs it
# over the tree (include(LayerCheck) then idlecats_check_layers(<root>)); `cmake -DROOT=<dir> -P LayerCheck.cmake`
# runs it over any tree (its test plants an upward include).
#
# The layers, bottom to top: engine/base, engine, platform, foundation, ui, the subsystems (combat, stages,
# growth, pets, server, rewards, economy: one layer, they may include each other), hud, app. The back end
# (backend/) stands beside them on engine/base alone.

# Each layer's folders as a path pattern, bottom to top; the back end has a column of its own (10).
set(IDLECATS_LAYER_PATTERNS
  "^engine/base/" 0  "^engine/" 1  "^platform/" 2  "^foundation/" 3  "^ui/" 4
  "^(combat|stages|growth|pets|server|rewards|economy)/" 5  "^hud/" 6  "^app/" 7  "^backend/" 10)

function(idlecats_layer_of path out)
  set(pairs ${IDLECATS_LAYER_PATTERNS})
  while(pairs)
    list(POP_FRONT pairs pattern rank)
    if(path MATCHES "${pattern}")
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(idlecats_check_layers root)
  set(folders engine platform foundation ui combat stages growth pets server rewards economy hud backend)
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  set(faults)
  foreach(source IN LISTS sources)
    idlecats_layer_of("${source}" own)
    file(STRINGS "${root}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      idlecats_layer_of("${included}" theirs)
      if(theirs STREQUAL "")
        continue()
      endif()
      if(own EQUAL 10)
        # The back end knows nothing of scenes: itself and engine/base only.
        if(NOT theirs EQUAL 10 AND NOT theirs EQUAL 0)
          list(APPEND faults "${source} includes ${included}")
        endif()
      elseif(theirs EQUAL 10 OR theirs GREATER own)
        list(APPEND faults "${source} includes ${included}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "A lower layer includes a higher one:\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ROOT)
  idlecats_check_layers("${ROOT}")
endif()
