# The game, asked to quit (SIGTERM, as a session logout or `kill` does; the
# window's close button takes the same path), exits 0.
# In sanitised builds this is also the leak check of a whole session: the GL
# driver's own leftovers are suppressed, anything of ours fails the exit.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{XDG_DATA_HOME} "${WORK}/data")  # never the player's own save
# The signal is sent once the first scene is loaded, so it reaches the game's
# own quit handling rather than a process still starting, and a moment later,
# once the software GL driver's threads have finished uploading the atlas:
# the leak checker's tracer crashes on threads still at work when it stops
# the process. (Not SIGINT: a background job of a script starts with SIGINT
# ignored.)
execute_process(
  COMMAND sh -c "'${GAME}' > '${WORK}/game.log' 2>&1 &
    pid=$!
    i=0
    while [ $i -lt 600 ] && ! grep -q 'scene.loaded' '${WORK}/game.log'; do
      kill -0 $pid 2>/dev/null || break
      sleep 0.1; i=$((i + 1))
    done
    sleep 2
    kill -TERM $pid 2>/dev/null
    j=0
    while [ $j -lt 300 ] && kill -0 $pid 2>/dev/null; do sleep 0.1; j=$((j + 1)); done
    if kill -0 $pid 2>/dev/null; then
      echo 'still running 30 s after SIGTERM' >> '${WORK}/game.log'
      kill -KILL $pid
    fi
    wait $pid"
  RESULT_VARIABLE rc)
file(READ "${WORK}/game.log" log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited ${rc} on quit:\n${log}")
endif()
if(NOT log MATCHES "app.quit")
  message(FATAL_ERROR "the game did not quit through its loop:\n${log}")
endif()
