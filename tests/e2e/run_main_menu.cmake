# The main menu runs headless for a few seconds without an error.
execute_process(COMMAND ${TOOL} run "Main Menu" --seconds 3 --content ${CONTENT} --data ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run failed (${rc}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "180 frames")
  message(FATAL_ERROR "expected 180 frames at 60 per second:\n${out}")
endif()
if(NOT out MATCHES "0 errors")
  message(FATAL_ERROR "errors during the run:\n${out}")
endif()
