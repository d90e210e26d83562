# Layers enforced by the build. The engine never includes the game, and the
# game never includes the apps: every compile of a layer's target goes through
# check-layer-includes.sh, which reads the dependency file the compiler writes
# anyway and fails the compile when a header from a forbidden folder is in it,
# however the include was spelled. Costs a shell script per compile: about
# 3 ms when the unit names no forbidden folder, beside seconds of compiling.
#
# A header that no unit of its own layer includes would escape that, so each
# layer also compiles one generated unit that includes all of its headers.
set(BRANNOCH_LAYER_CHECK "${CMAKE_CURRENT_LIST_DIR}/check-layer-includes.sh")

# brannoch_layer(<target> LAYER <name> ROOT <source root> HEADERS <folder> FORBID <folder>...)
#   HEADERS  the layer's folder under ROOT; all of its *.h are compiled together
#   FORBID   top-level folders of ROOT the layer must not include from
function(brannoch_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER;ROOT;HEADERS" "FORBID")
  foreach(lang C CXX)
    get_target_property(launcher ${target} ${lang}_COMPILER_LAUNCHER)
    if(NOT launcher)
      set(launcher "")
    endif()
    set_property(TARGET ${target} PROPERTY ${lang}_COMPILER_LAUNCHER
      sh "${BRANNOCH_LAYER_CHECK}" "${arg_LAYER}" "${arg_ROOT}" ${arg_FORBID} -- ${launcher})
  endforeach()

  if(arg_HEADERS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${arg_ROOT}" "${arg_ROOT}/${arg_HEADERS}/*.h")
    list(SORT headers)
    set(text "// Generated: every header of the ${arg_LAYER} layer, so the layer check sees them all.\n")
    foreach(header IN LISTS headers)
      string(APPEND text "#include \"${header}\"\n")
    endforeach()
    set(unit "${CMAKE_CURRENT_BINARY_DIR}/layer/${arg_LAYER}_headers.cpp")
    file(CONFIGURE OUTPUT "${unit}" CONTENT "${text}")
    target_sources(${target} PRIVATE "${unit}")
  endif()
endfunction()
