# A headless run leaves in its data folder the save the game would leave:
# `save dump` reads it, the stage and hero chosen on the command line are
# selected (and reachable) in it, its run is in progress, and --continue
# goes on with that run; a folder with no run in progress has nothing to
# continue.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(DATA "${WORK}/data")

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

# Sets `record` to the JSON of the save cell named `key` in the dump `dump`.
function(record_of dump key)
  string(JSON count LENGTH "${dump}" saveCells)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name ERROR_VARIABLE none GET "${dump}" saveCells ${i} key)
    if(name STREQUAL key)
      string(JSON json GET "${dump}" saveCells ${i} json)
      set(record "${json}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "the save has no \"${key}\" record:\n${dump}")
endfunction()

# The data folder names its save file, as the run's --data-dir does.
function(dump_save)
  execute_process(COMMAND ${TOOL} save dump ${DATA} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "save dump of the run's save: exit ${rc}\n${out}${err}")
  endif()
  set(dump "${out}" PARENT_SCOPE)
endfunction()

run_game(0 --stage 0 --character 1 --seconds 2 --seed 3 --data-dir ${DATA})
set(first "${summary}")
if(NOT EXISTS "${DATA}/game_save")
  message(FATAL_ERROR "the run left no save in its data folder:\n${output}")
endif()
dump_save()
record_of("${dump}" "Stage")
string(JSON selected GET "${record}" selectedStageId)
string(JSON playing GET "${record}" isPlaying)
if(NOT selected EQUAL 0 OR NOT playing STREQUAL "ON")
  message(FATAL_ERROR "the run in progress is not in the stage record: ${record}")
endif()
record_of("${dump}" "Characters")
string(JSON hero GET "${record}" selectedCharacterId)
string(JSON owned GET "${record}" boughtCharacterIds)
if(NOT hero EQUAL 1 OR NOT owned MATCHES "1")
  message(FATAL_ERROR "--character 1 is not the selected, owned hero: ${record}")
endif()

# The interrupted run goes on: the same stage, from where it stopped (the
# record keeps the time to the second), with the gold it had picked up; the
# summary's gold is the run's, not the banked gold.
execute_process(COMMAND ${TOOL} save set ${DATA} temp_gold "{\"amount\":37}" RESULT_VARIABLE rc)
execute_process(COMMAND ${TOOL} save set ${DATA}/game_save gold "{\"amount\":500}" RESULT_VARIABLE rc_banked)
if(NOT rc EQUAL 0 OR NOT rc_banked EQUAL 0)
  message(FATAL_ERROR "save set of the gold records failed")
endif()
string(JSON first_time GET "${first}" time)
run_game(0 --continue --seconds 2 --seed 3 --data-dir ${DATA})
string(JSON continued_stage GET "${summary}" stage)
string(JSON continued_result GET "${summary}" result)
string(JSON continued_time GET "${summary}" time)
string(JSON continued_gold GET "${summary}" gold)
if(NOT continued_stage EQUAL 0 OR NOT continued_result STREQUAL "running" OR NOT continued_time GREATER first_time)
  message(FATAL_ERROR "the continued run is not the saved one going on:\n${first}\n${summary}")
endif()
if(NOT continued_gold EQUAL 37)
  message(FATAL_ERROR "the continued run does not report the 37 gold it carries:\n${summary}")
endif()

# A fresh run in the same folder gives the interrupted run's gold up and
# starts from nothing; the banked gold stays.
run_game(0 --seconds 1 --seed 3 --data-dir ${DATA})
string(JSON fresh_gold GET "${summary}" gold)
string(JSON fresh_time GET "${summary}" time)
if(NOT fresh_gold EQUAL 0 OR fresh_time GREATER 1.1)
  message(FATAL_ERROR "a fresh run after an interrupted one is not fresh:\n${summary}")
endif()
dump_save()
record_of("${dump}" "gold")
string(JSON banked GET "${record}" amount)
if(NOT banked EQUAL 500)
  message(FATAL_ERROR "the banked gold changed in a run that picked none up: ${record}")
endif()

# Nothing to continue in a fresh folder: a failure that says why.
run_game(1 --continue --seconds 1 --data-dir ${WORK}/fresh)
if(NOT output MATCHES "holds no run in progress")
  message(FATAL_ERROR "--continue with no run in progress does not say why it failed:\n${output}")
endif()
