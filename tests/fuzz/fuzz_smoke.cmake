# Builds a fuzz target with clang directly (the rest of the build may use
# another compiler) from its own sources, then runs a short, fixed-seed
# campaign of it for the test suite.
#   -DCLANGXX= -DROOT= -DWORK= -DTARGET=nrbf|save_database [-DRUNS=] [-DBUILD_ONLY=ON]
cmake_minimum_required(VERSION 3.25)  # IN_LIST, in a script run with -P
include("${ROOT}/tests/fuzz/fuzz_targets.cmake")
if(NOT "${TARGET}" IN_LIST FUZZ_TARGETS)
  message(FATAL_ERROR "unknown fuzz target '${TARGET}'; known: ${FUZZ_TARGETS}")
endif()
if(NOT RUNS)
  set(RUNS 20000)
endif()
set(sources "")
foreach(source IN LISTS FUZZ_SOURCES_${TARGET})
  list(APPEND sources "${ROOT}/${source}")
endforeach()
file(MAKE_DIRECTORY "${WORK}/corpus")
execute_process(
  COMMAND "${CLANGXX}" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
          -I "${ROOT}" ${sources} -o "${WORK}/fuzz_${TARGET}"
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "could not build the fuzz target ${TARGET} with ${CLANGXX}")
endif()
if(BUILD_ONLY)
  return()
endif()
set(seeds "")
foreach(folder IN LISTS FUZZ_SEEDS_${TARGET})
  list(APPEND seeds "${ROOT}/tests/fuzz/corpus/${folder}")
endforeach()
# New inputs go to the first folder: the work folder's, never the source tree's.
execute_process(
  COMMAND "${WORK}/fuzz_${TARGET}" -seed=1 -runs=${RUNS} -max_len=4096 -rss_limit_mb=1024 "${WORK}/corpus" ${seeds}
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the fuzz run of ${TARGET} found a problem (exit ${ran}); the crashing input is in ${WORK}")
endif()
