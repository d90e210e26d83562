# The settings window drawn on the GPU at a laptop, a portrait phone (with a
# notch) and a large monitor size. The pictures stay in the work folder for a
# person to look at; here we check that each one was drawn and has content.
file(MAKE_DIRECTORY ${WORK})
foreach(size 1280x720 720x1280 2560x1440 1080x2340)
  set(args ui screenshot templates/ui/settings_window.json ${size} ${WORK}/settings_window_${size}.png --content ${CONTENT})
  if(size STREQUAL "1080x2340")
    list(APPEND args --safe 0,90,1080,2130 --gamepad 3)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ${TOOL} ${args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ui screenshot ${size} failed (${rc}): ${err}")
  endif()
  if(NOT out MATCHES "\\(([1-9][0-9]*) UI quads\\)")
    message(FATAL_ERROR "ui screenshot ${size} drew no UI: ${out}")
  endif()
  file(SIZE ${WORK}/settings_window_${size}.png bytes)
  # A plain background compresses to a few kilobytes; text and controls do not.
  if(bytes LESS 20000)
    message(FATAL_ERROR "settings_window_${size}.png is only ${bytes} bytes: nothing much was drawn")
  endif()
endforeach()
