# run_game(EXPECTED_RC ARGS...): runs `brannoch-tool run ARGS --content
# ${CONTENT}`, fails unless it exits EXPECTED_RC, and sets `summary` to its
# last line of output (the JSON summary) and `output` to all it printed.
function(run_game expected_rc)
  execute_process(COMMAND ${TOOL} run ${ARGN} --content ${CONTENT}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "run ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}\n${err}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX MATCH "[^\n]*$" last "${out}")
  set(summary "${last}" PARENT_SCOPE)
  set(output "${out}\n${err}" PARENT_SCOPE)
endfunction()
