# The layer checker run on a tiny tree with forbidden includes must fail and name each one
# by file and line, and let the allowed ones pass. Run as
#   cmake -DCHECKER=<CheckLayers.cmake> -DFIXTURE=<tests/fixtures/engine_layers> -P this file
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -DRULES=${FIXTURE}/rules.txt -P ${CHECKER}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
message("${output}")

set(failures "")
if(result EQUAL 0)
  list(APPEND failures "the checker passed a tree with forbidden includes")
endif()
set(expected
  "tree/low/Low.cpp:3: low may not include tree/high/High.h (high)"
  "tree/low/Icon.cpp:2: low may not include <SDL_image.h> (sdl)"
  "tree/game/data/Save.h:4: game_data may not include tree/game/scene/Menu.h (game_scene)"
  "tree/stray/Stray.cpp:1: belongs to no module")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at LESS 0)
    list(APPEND failures "missing: ${line}")
  endif()
endforeach()
# Allowed: a module's own header, a lower module, SDL in the file that may use it, a free
# system header, and a deny-list module including anything not denied.
foreach(allowed "Low.cpp:1:" "Low.cpp:4:" "High.h:" "Window.cpp:" "Save.h:3:" "Menu.h:")
  string(FIND "${output}" "${allowed}" at)
  if(at GREATER_EQUAL 0)
    list(APPEND failures "refused an allowed include: ${allowed}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "layer checker self-test:\n  ${text}")
endif()
