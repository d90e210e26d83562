# A short, fixed-seed fuzz run of the save file reader for the test suite.
# Builds the fuzz target with clang directly (the rest of the build may use
# another compiler) from the reader's own sources, then runs it.
#   -DCLANGXX= -DROOT= -DWORK= [-DRUNS=]
if(NOT RUNS)
  set(RUNS 20000)
endif()
file(MAKE_DIRECTORY "${WORK}/corpus")
file(GLOB seeds "${ROOT}/tests/fuzz/corpus/nrbf/*")
file(COPY ${seeds} DESTINATION "${WORK}/corpus")
execute_process(
  COMMAND "${CLANGXX}" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
          -I "${ROOT}" "${ROOT}/tests/fuzz/fuzz_nrbf.cpp" "${ROOT}/engine/serial/NrbfReader.cpp"
          "${ROOT}/engine/serial/Utf8.cpp" -o "${WORK}/fuzz_nrbf"
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "could not build the fuzz target with ${CLANGXX}")
endif()
execute_process(
  COMMAND "${WORK}/fuzz_nrbf" -seed=1 -runs=${RUNS} -max_len=4096 -rss_limit_mb=1024 "${WORK}/corpus"
  RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the fuzz run found a problem (exit ${ran}); the crashing input is in ${WORK}")
endif()
