cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
# `cmake --install` into a fresh prefix puts the game where a Linux desktop
# looks for it, and the installed programs find their content and assets
# beside themselves: the installed tool's content check reads the installed
# content (not the source tree's) and finds every sprite, sound and font it
# names, and the installed tool plays the game from there.
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
# Stripped: the sanitised debug libraries are large, and symbols are not what is tested.
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}" --strip
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

foreach(file IN ITEMS bin/brannoch bin/brannoch-tool share/brannoch/content/scenes/build.json
                      share/brannoch/assets/sprites.json share/brannoch/assets/sprites.png
                      share/brannoch/assets/icons/brannoch_128.png share/applications/brannoch.desktop
                      share/icons/hicolor/48x48/apps/brannoch.png share/icons/hicolor/256x256/apps/brannoch.png
                      share/icons/hicolor/scalable/apps/brannoch.svg)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install has no ${file}:\n${out}")
  endif()
endforeach()
if(EXISTS "${prefix}/share/brannoch/assets/raw")
  message(FATAL_ERROR "the install carries the rasteriser's intermediate images (assets/raw)")
endif()

# The menu entry starts the installed program by name and shows the installed icon.
file(STRINGS "${prefix}/share/applications/brannoch.desktop" entry)
foreach(line IN ITEMS "[Desktop Entry]" "Type=Application" "Name=Brannoch" "Exec=brannoch" "Icon=brannoch")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "brannoch.desktop lacks '${line}':\n${entry}")
  endif()
endforeach()

set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{XDG_DATA_HOME} "${WORK}/data")  # never the player's own save
execute_process(COMMAND "${prefix}/bin/brannoch-tool" content check
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed content check failed (${rc}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "0 problems in ${prefix}/share/brannoch/content")
  message(FATAL_ERROR "the installed tool did not check the installed content:\n${out}")
endif()

# The installed tool plays a few seconds of stage 0 from the installed content and assets.
execute_process(COMMAND "${prefix}/bin/brannoch-tool" run --seconds 3 --bot --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"result\": \"running\"")
  message(FATAL_ERROR "the installed tool could not play (${rc}):\n${out}\n${err}")
endif()

# The installed game starts on the installed content and quits when asked.
execute_process(
  COMMAND sh -c "'${prefix}/bin/brannoch' > '${WORK}/game.log' 2>&1 &
    pid=$!
    i=0
    while [ $i -lt 600 ] && ! grep -q 'scene.loaded' '${WORK}/game.log'; do
      kill -0 $pid 2>/dev/null || break
      sleep 0.1; i=$((i + 1))
    done
    kill -TERM $pid 2>/dev/null
    j=0
    while [ $j -lt 300 ] && kill -0 $pid 2>/dev/null; do sleep 0.1; j=$((j + 1)); done
    if kill -0 $pid 2>/dev/null; then kill -KILL $pid; fi
    wait $pid"
  RESULT_VARIABLE rc)
file(READ "${WORK}/game.log" log)
if(NOT rc EQUAL 0 OR NOT log MATCHES "installed content in ${prefix}/share/brannoch/content"
   OR NOT log MATCHES "scene.loaded")
  message(FATAL_ERROR "the installed game did not start on the installed content (${rc}):\n${log}")
endif()
if(log MATCHES "platform.window_icon")
  message(FATAL_ERROR "the installed game's window has no icon:\n${log}")
endif()

file(REMOVE_RECURSE "${prefix}")
