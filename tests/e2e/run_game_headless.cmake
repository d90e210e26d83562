# `brannoch-tool run` without a SCENE plays the game headless and ends with
# its summary: the same options and seed give the same line, the fields are
# all there with their types, and --seconds stops the run as "running".
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)

include("${CMAKE_CURRENT_LIST_DIR}/lib/run_game.cmake")

# ---- the same seed and options, twice, in fresh folders: the same summary ----
run_game(0 --seconds 3 --seed 42 --bot --data-dir ${WORK}/first)
set(first "${summary}")
run_game(0 --seconds 3 --seed 42 --bot --data-dir ${WORK}/second)
if(NOT summary STREQUAL first)
  message(FATAL_ERROR "the same seed and options gave two summaries:\n${first}\n${summary}")
endif()
# ... and the same save, byte for byte.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/game_save ${WORK}/second/game_save
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the same seed and options left two different saves in ${WORK}/first and ${WORK}/second")
endif()

# ---- the fields, their order and their types ----
string(JSON result ERROR_VARIABLE bad GET "${first}" result)
if(bad)
  message(FATAL_ERROR "the last line is not the summary object (${bad}):\n${first}")
endif()
string(JSON stage GET "${first}" stage)
string(JSON time GET "${first}" time)
string(JSON level GET "${first}" level)
string(JSON kills GET "${first}" kills)
string(JSON gold GET "${first}" gold)
string(JSON abilities_type TYPE "${first}" abilities)
string(JSON abilities_count LENGTH "${first}" abilities)
# Later fields may follow; these come first and in this order (CMake's JSON
# reader sorts members, so the order is read from the text).
if(NOT first MATCHES "^{\"result\": [^,]+, \"stage\": [^,]+, \"time\": [^,]+, \"level\": [^,]+, \"kills\": [^,]+, \"gold\": [^,]+, \"abilities\": \\[")
  message(FATAL_ERROR "the summary's fields are not in their order:\n${first}")
endif()
# --seconds 3 ran out before the stage could end: "running", three seconds into stage 0.
if(NOT result STREQUAL "running" OR NOT stage EQUAL 0 OR NOT level EQUAL 1 OR NOT abilities_type STREQUAL "ARRAY")
  message(FATAL_ERROR "unexpected summary after 3 s:\n${first}")
endif()
if(time LESS 2.9 OR time GREATER 3.1)
  message(FATAL_ERROR "the run stopped at ${time} s of stage time, not 3:\n${first}")
endif()
if(NOT kills MATCHES "^[0-9]+$" OR NOT gold MATCHES "^[0-9]+$" OR abilities_count LESS 0)
  message(FATAL_ERROR "kills and gold are counts:\n${first}")
endif()
if(NOT output MATCHES "run: 0 warnings, 0 errors")
  message(FATAL_ERROR "the run was not clean:\n${output}")
endif()

# ---- a run with no folder named plays in a temporary one and leaves nothing ----
file(GLOB before LIST_DIRECTORIES true "$ENV{TMPDIR}/brannoch-run-*" "/tmp/brannoch-run-*")
run_game(0 --seconds 0.5)
if(NOT output MATCHES "data folder ([^ \n]*) \\(temporary")
  message(FATAL_ERROR "the run does not say which temporary folder it used:\n${output}")
endif()
if(EXISTS "${CMAKE_MATCH_1}")
  message(FATAL_ERROR "the temporary data folder ${CMAKE_MATCH_1} was left behind")
endif()

# ---- the last frame as a picture ----
run_game(0 --seconds 1 --screenshot ${WORK}/last.png --data-dir ${WORK}/picture)
file(READ "${WORK}/last.png" header LIMIT 24 HEX)
# The PNG signature, then the IHDR chunk: 1280 (0x500) by 720 (0x2d0).
if(NOT header STREQUAL "89504e470d0a1a0a0000000d4948445200000500000002d0")
  message(FATAL_ERROR "the picture is not a 1280x720 PNG: ${header}")
endif()
string(JSON picture_time GET "${summary}" time)
if(NOT picture_time EQUAL 1)
  message(FATAL_ERROR "drawing changed the run:\n${summary}")
endif()
run_game(1 --seconds 0.5 --screenshot ${WORK}/no/such/folder/last.png --data-dir ${WORK}/picture)
if(NOT output MATCHES "not written" OR NOT summary MATCHES "^{\"result\"")
  message(FATAL_ERROR "a picture that could not be written must fail the run and still give the summary:\n${output}")
endif()

# ---- bad option values: exit 2, naming the option ----
set(bad_cases
  "--stage|-1" "--stage: expected"
  "--stage|two" "--stage: expected"
  "--character|1.5" "--character: expected"
  "--seed|0x10" "--seed: expected"
  "--seconds|-1" "--seconds: expected"
  "--seconds|86401" "--seconds: expected"
  "--seconds" "--seconds needs a value"
  "--bot|yes" "unexpected argument \"yes\""
  "--continue" "--continue needs --data-dir"
  "--continue|--data-dir|${WORK}/first|--stage|0" "drop --stage"
  "--data-dir|${WORK}/last.png" "is not a folder"
  "--screenshot" "--screenshot needs a value")
list(LENGTH bad_cases n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  list(GET bad_cases ${i} packed)
  math(EXPR j "${i} + 1")
  list(GET bad_cases ${j} said)
  string(REPLACE "|" ";" case_args "${packed}")
  execute_process(COMMAND ${TOOL} run ${case_args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "${said}" at)
  if(NOT rc EQUAL 2 OR at EQUAL -1)
    message(FATAL_ERROR "run ${case_args}: exit ${rc}, expected 2 and \"${said}\":\n${out}${err}")
  endif()
endforeach()

# ---- never the player's own data folder ----
set(ENV{XDG_DATA_HOME} "${WORK}/player")
file(MAKE_DIRECTORY "${WORK}/player/brannoch")
file(WRITE "${WORK}/player/brannoch/game_save" "the player's")
execute_process(COMMAND ${TOOL} run --seconds 1 --data-dir ${WORK}/player/brannoch
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${WORK}/player/brannoch/game_save" kept)
if(NOT rc EQUAL 2 OR NOT err MATCHES "player's own data folder" OR NOT kept STREQUAL "the player's")
  message(FATAL_ERROR "a run in the player's own folder: exit ${rc}\n${out}${err}")
endif()
