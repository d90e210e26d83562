# The showcase scene renders on the GL renderer in a hidden window and is saved as a PNG.
set(ENV{SDL_VIDEODRIVER} offscreen)
file(MAKE_DIRECTORY ${WORK})
file(REMOVE ${WORK}/showcase.png)
execute_process(COMMAND ${TOOL} screenshot Showcase ${WORK}/showcase.png --frames 20 --content ${CONTENT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "screenshot failed (${rc}):\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK}/showcase.png)
  message(FATAL_ERROR "no PNG written")
endif()
file(SIZE ${WORK}/showcase.png size)
if(size LESS 100000)
  message(FATAL_ERROR "the PNG is suspiciously small (${size} bytes): an empty frame?")
endif()
# A bad argument is refused (exit 2, the message names it), not a crash.
execute_process(COMMAND ${TOOL} screenshot Showcase ${WORK}/x.png --frames -3
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "bad --frames accepted (${rc})")
endif()
