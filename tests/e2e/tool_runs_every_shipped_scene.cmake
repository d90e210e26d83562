# Every scene of the build list plays headless in the tool, built as the game
# builds its world, with no warning and no error: a missing clip, sprite or
# animation the game would find shows up here.
file(READ "${CONTENT}/scenes/build.json" build)
string(JSON count LENGTH "${build}" scenes)
if(count EQUAL 0)
  message(FATAL_ERROR "the build list names no scenes")
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON scene GET "${build}" scenes ${i} name)
  execute_process(COMMAND ${TOOL} run "${scene}" --seconds 2 --content ${CONTENT} --data ${WORK}/data
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run \"${scene}\" failed (${rc}):\n${out}\n${err}")
  endif()
  if(NOT out MATCHES "run: 0 warnings, 0 errors")
    message(FATAL_ERROR "run \"${scene}\" was not clean:\n${out}\n${err}")
  endif()
endforeach()
