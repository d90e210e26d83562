cmake_minimum_required(VERSION 3.25)
# Builds the probe tree (tests/layering/project) and expects every target that
# crosses a layer to fail with the layer error naming the header, and the
# others to build. Run by ctest with -DCMAKE_DIR, -DWORK, -DCXX and -DGENERATOR;
# the plain build's generator (Unix Makefiles) is tried too when it is not the
# one given, since both must enforce the rule.
set(project_dir "${CMAKE_CURRENT_LIST_DIR}/project")
set(tree "${CMAKE_CURRENT_LIST_DIR}/tree")

# target|expected result|header the error must name ("" when it must build)
set(cases
  "engine_clean|builds|"
  "engine_quoted|fails|game/Thing.h"
  "engine_angled|fails|game/Thing.h"
  "engine_relative|fails|game/Thing.h"
  "engine_through_own_header|fails|game/Thing.h"
  "engine_header_no_unit_includes|fails|game/Thing.h"
  "game_uses_engine|builds|"
  "game_uses_app|fails|apps/tool/ToolMain.h")

set(generators "${GENERATOR}")
if(NOT GENERATOR STREQUAL "Unix Makefiles")
  find_program(MAKE_PROGRAM make)
  if(MAKE_PROGRAM)
    list(APPEND generators "Unix Makefiles")
  endif()
endif()

set(failures "")
foreach(generator IN LISTS generators)
  string(MAKE_C_IDENTIFIER "${generator}" generator_dir)
  set(build "${WORK}/${generator_dir}")
  file(REMOVE_RECURSE "${build}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${project_dir}" -B "${build}" -G "${generator}"
            "-DCMAKE_CXX_COMPILER=${CXX}" "-DBRANNOCH_CMAKE_DIR=${CMAKE_DIR}"
    RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "[${generator}] the probe project does not configure:\n${out}")
  endif()

  foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 target)
    list(GET fields 1 expected)
    list(GET fields 2 header)
    # Twice: a failed unit must not be taken as built the second time.
    foreach(attempt first second)
      execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target ${target}
                      RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
      set(label "[${generator}] ${target} (${attempt} build)")
      if(expected STREQUAL "builds")
        if(NOT result EQUAL 0)
          string(APPEND failures "${label}: expected to build, failed:\n${out}\n")
        endif()
      elseif(result EQUAL 0)
        string(APPEND failures "${label}: expected to fail, built\n")
      elseif(NOT out MATCHES "error: the [a-z]+ layer includes ${tree}/${header}")
        string(APPEND failures "${label}: failed, but not with the layer error naming ${header}:\n${out}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "layer crossings fail the build (${generators})")
