# The tool's exit code tells the truth and a failure says why: pictures that
# cannot be written, a template with nothing to draw, bad arguments.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{SDL_VIDEODRIVER} offscreen)
# This test is about exit codes and messages. Under a loaded machine the leak
# checker's tracer can crash while the software GL driver's threads wind
# down, which aborts a run that did everything right; leaks are the business
# of the world tests and e2e.game_quits_cleanly.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
set(DATA "${WORK}/data")
set(TEST_CONTENT "${CMAKE_CURRENT_LIST_DIR}/../data")

# Runs the tool; fails unless it exits `expected_rc` and its output holds every `expect` text.
function(expect_tool expected_rc)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ARGS;EXPECT;REJECT")
  execute_process(COMMAND ${TOOL} ${arg_ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "${arg_ARGS}: exit ${rc}, expected ${expected_rc}\n${all}")
  endif()
  foreach(text IN LISTS arg_EXPECT)
    string(FIND "${all}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${arg_ARGS}: the output does not say \"${text}\":\n${all}")
    endif()
  endforeach()
  foreach(text IN LISTS arg_REJECT)
    string(FIND "${all}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${arg_ARGS}: the output should not say \"${text}\":\n${all}")
    endif()
  endforeach()
endfunction()

# ---- pictures that cannot be written ----
expect_tool(1 ARGS screenshot Showcase /dev/full --frames 2 --content ${CONTENT} --data ${DATA}
            EXPECT "No space left on device" REJECT "-> /dev/full")
expect_tool(1 ARGS ui screenshot templates/ui/settings_window.json 320x180 /dev/full --content ${CONTENT} --data ${DATA}
            EXPECT "No space left on device")
execute_process(COMMAND sh -c "test -c /dev/full" RESULT_VARIABLE still_device)
if(NOT still_device EQUAL 0)
  message(FATAL_ERROR "/dev/full is no longer a device: a screenshot replaced it")
endif()
expect_tool(1 ARGS screenshot Showcase ${WORK}/no/such/folder/shot.png --frames 2 --content ${CONTENT} --data ${DATA}
            EXPECT "No such file or directory")
file(GLOB left "${WORK}/no/*")
if(left)
  message(FATAL_ERROR "a failed screenshot left files: ${left}")
endif()
file(MAKE_DIRECTORY "${WORK}/a_folder.png")
expect_tool(1 ARGS screenshot Showcase ${WORK}/a_folder.png --frames 2 --content ${CONTENT} --data ${DATA}
            EXPECT "is a folder")

# A disk that fills up mid-write: a 16 KB tmpfs in a private mount namespace
# (needs the right to mount; skipped where unshare is refused). The old
# picture survives and no temporary file is left.
execute_process(COMMAND unshare -m true RESULT_VARIABLE can_unshare OUTPUT_QUIET ERROR_QUIET)
if(can_unshare EQUAL 0)
  set(mnt "${WORK}/full_disk")
  file(MAKE_DIRECTORY "${mnt}")
  execute_process(
    COMMAND unshare -m sh -c "mount -t tmpfs -o size=16k tmpfs '${mnt}' || exit 99
      echo old > '${mnt}/shot.png'
      '${TOOL}' screenshot Showcase '${mnt}/shot.png' --frames 2 --content '${CONTENT}' --data '${DATA}'
      rc=$?
      echo \"left: $(ls '${mnt}' | tr '\\n' ' ')\"
      echo \"kept: $(cat '${mnt}/shot.png')\"
      exit $rc"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 99)
    message(STATUS "no tmpfs mount allowed here; the full-disk case is skipped")
  else()
    if(NOT rc EQUAL 1 OR NOT err MATCHES "No space left on device")
      message(FATAL_ERROR "screenshot to a full disk: exit ${rc}\n${out}\n${err}")
    endif()
    if(NOT out MATCHES "left: shot.png \n" OR NOT out MATCHES "kept: old")
      message(FATAL_ERROR "a full disk lost the old picture or kept a temporary file:\n${out}")
    endif()
  endif()
else()
  message(STATUS "unshare is not allowed here; the full-disk case is skipped")
endif()

# ---- nothing to draw ----
expect_tool(1 ARGS ui screenshot templates/ui/empty_window.json 320x180 ${WORK}/empty.png --content ${TEST_CONTENT} --data ${DATA}
            EXPECT "drew nothing")
if(EXISTS "${WORK}/empty.png")
  message(FATAL_ERROR "a picture of nothing was written")
endif()

# ---- bad arguments: each names itself, none prints the whole usage ----
set(bad_cases
  "run|Main Menu|--seconds|1abc" "--seconds: expected"
  "run|Main Menu|--seed|12abc" "--seed: expected"
  "run|Main Menu|--seed|-1" "\"-1\""
  "run|Main Menu|--seconds" "--seconds needs a value"
  "run|Main Menu|--speed|2" "unknown option --speed"
  "screenshot|Showcase|x.png|--frames|-3" "--frames: expected"
  "screenshot|Showcase|x.png|--width|10x" "--width: expected"
  "ui|screenshot|templates/ui/settings_window.json|640x360junk|x.png" "\"640x360junk\""
  "ui|screenshot|templates/ui/settings_window.json|4294967312x4294967312|x.png" "\"4294967312x4294967312\""
  "ui|screenshot|templates/ui/settings_window.json|640x360|x.png|--safe|nan,0,640,360" "--safe: expected"
  "ui|screenshot|templates/ui/settings_window.json|640x360|x.png|--gamepad" "--gamepad needs a value")
list(LENGTH bad_cases n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  list(GET bad_cases ${i} packed)
  math(EXPR j "${i} + 1")
  list(GET bad_cases ${j} said)
  string(REPLACE "|" ";" case_args "${packed}")
  expect_tool(2 ARGS ${case_args} EXPECT "${said}" REJECT "usage:")
endforeach()

# ---- help ----
expect_tool(0 ARGS --help EXPECT "usage:" "brannoch-tool run SCENE")
