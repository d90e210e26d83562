# A player at the real window: the game runs on the X11 driver of a private
# X server and xdotool is the player. A click on Play starts the run (a click
# on Skip passes the stage's intro), D held walks the hero to the right,
# Escape pauses the game and a click on the pause window's main-menu button
# goes back to the main menu. Headless
# tests feed the input system by hand; only this one proves the window's own
# events reach the menus and the hero. Skipped where Xvfb or xdotool is
# missing (scripts/install-deps installs both).
find_program(XVFB Xvfb)
find_program(XDOTOOL xdotool)
if(NOT XVFB OR NOT XDOTOOL)
  message(STATUS "SKIPPED: the real window needs Xvfb and xdotool (scripts/install-deps)")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(ENV{SDL_VIDEODRIVER} x11)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{XDG_DATA_HOME} "${WORK}/data")  # never the player's own save

# Xvfb picks a free display itself (-displayfd), so parallel runs never meet.
# Every wait is bounded; the window is 1280x720 at the screen's top-left, so
# the main menu's Play button is at 640,590 and the pause window's main-menu
# button (canvas 1920x1080, 210 right of and 250 below the middle) at 780,527.
execute_process(
  COMMAND sh -c "
    log='${WORK}/game.log'
    wait_for() {  # pattern, tenths of a second
      i=0
      while [ $i -lt $2 ]; do
        grep -q \"$1\" \"$log\" && return 0
        kill -0 $game 2>/dev/null || { echo \"the game exited while waiting for $1\" >> \"$log\"; return 1; }
        sleep 0.1; i=$((i + 1))
      done
      echo \"timed out waiting for $1\" >> \"$log\"; return 1
    }
    '${XVFB}' -displayfd 5 -screen 0 1280x720x24 -nolisten tcp 5> '${WORK}/display' 2> '${WORK}/xvfb.log' &
    xvfb=$!
    i=0
    while [ $i -lt 100 ] && [ ! -s '${WORK}/display' ]; do sleep 0.1; i=$((i + 1)); done
    export DISPLAY=:$(head -n 1 '${WORK}/display')
    '${GAME}' > \"$log\" 2>&1 &
    game=$!
    rc=0
    wait_for 'scene \"Main Menu\" loaded' 200 || rc=1
    if [ $rc -eq 0 ]; then
      sleep 1
      '${XDOTOOL}' mousemove 640 590 sleep 0.3 click 1
      # Stage 0 opens with its narrative intro: its skip button lies at the bottom right.
      wait_for 'scene \"Narrative_Stage1\" loaded' 100 || rc=2
    fi
    if [ $rc -eq 0 ]; then
      sleep 1
      '${XDOTOOL}' mousemove 1140 650 sleep 0.3 click 1
      wait_for 'scene \"Game\" loaded' 150 || rc=2
    fi
    if [ $rc -eq 0 ]; then
      sleep 1
      '${XDOTOOL}' keydown d sleep 1.5 keyup d sleep 0.3 key Escape sleep 0.8 mousemove 780 527 sleep 0.3 click 1
      wait_for 'run.left' 50 || rc=3
    fi
    if [ $rc -eq 0 ]; then
      n=0
      while [ $n -lt 100 ] && [ $(grep -c 'scene \"Main Menu\" loaded' \"$log\") -lt 2 ]; do sleep 0.1; n=$((n + 1)); done
    fi
    kill -TERM $game 2>/dev/null
    j=0
    while [ $j -lt 100 ] && kill -0 $game 2>/dev/null; do sleep 0.1; j=$((j + 1)); done
    kill -KILL $game 2>/dev/null
    kill -TERM $xvfb 2>/dev/null
    wait $xvfb 2>/dev/null
    exit $rc"
  RESULT_VARIABLE rc)
file(READ "${WORK}/game.log" log)
if(rc EQUAL 1)
  message(FATAL_ERROR "the game never showed its main menu in the window:\n${log}")
elseif(rc EQUAL 2)
  message(FATAL_ERROR "a click on Play did not start the run:\n${log}")
elseif(rc EQUAL 3)
  message(FATAL_ERROR "Escape and the pause window's main-menu button did not leave the run:\n${log}")
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scripted session failed (${rc}):\n${log}")
endif()
if(NOT log MATCHES "run.left[^\n]*the hero at \\(([-0-9.]+), ([-0-9.]+)\\)")
  message(FATAL_ERROR "leaving the run did not say where the hero stood:\n${log}")
endif()
set(hero_x "${CMAKE_MATCH_1}")
if(hero_x LESS 1)
  message(FATAL_ERROR "D held for 1.5 s left the hero at x ${hero_x}; the key never moved it:\n${log}")
endif()
string(REGEX MATCHALL "scene \"Main Menu\" loaded" menus "${log}")
list(LENGTH menus menu_count)
if(menu_count LESS 2)
  message(FATAL_ERROR "Escape left the run but the main menu did not come back:\n${log}")
endif()
message(STATUS "the hero walked to x ${hero_x} and the menu came back")
