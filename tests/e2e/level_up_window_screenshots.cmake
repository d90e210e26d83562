# The level-up window of the "Level Up Showcase" scene drawn on the GPU at a
# laptop and a portrait phone size. The pictures stay in the work folder for
# a person to look at; here we check that the window was open and drawn.
set(ENV{SDL_VIDEODRIVER} offscreen)
file(MAKE_DIRECTORY ${WORK})
foreach(size 1280x720 720x1280)
  string(REPLACE "x" ";" wh ${size})
  list(GET wh 0 width)
  list(GET wh 1 height)
  set(png ${WORK}/level_up_window_${size}.png)
  file(REMOVE ${png})
  execute_process(COMMAND ${TOOL} screenshot "Level Up Showcase" ${png} --frames 90 --width ${width} --height ${height}
                          --content ${CONTENT}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "screenshot ${size} failed (${rc}): ${err}")
  endif()
  if(NOT out MATCHES "\\(([1-9][0-9]*) quads\\)|, ([1-9][0-9]*) quads")
    message(FATAL_ERROR "screenshot ${size} drew nothing: ${out}")
  endif()
  if(err MATCHES "\\[(warning|error)\\] (ui|showcase|abilities)\\.")
    message(FATAL_ERROR "the window did not open cleanly at ${size}:\n${err}")
  endif()
  file(SIZE ${png} bytes)
  # Cards, texts and icons do not compress to a few kilobytes.
  if(bytes LESS 60000)
    message(FATAL_ERROR "level_up_window_${size}.png is only ${bytes} bytes: was the window drawn?")
  endif()
endforeach()
