# Hostile or careless content: each case is a small content folder that once
# aborted the tool, overflowed the stack, hung it or cost gigabytes. Each must
# end in exit 1 with a line naming the file, the JSON location and the fault.
# A case that hangs is stopped by the TIMEOUT below and reported as a failure.
file(REMOVE_RECURSE "${WORK}")

# check_case(NAME EXPECTED...): runs content check on ${WORK}/NAME; every
# EXPECTED text must appear in its report, which must stay short.
function(check_case name)
  execute_process(COMMAND ${TOOL} content check "${WORK}/${name}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "case ${name}: exit ${rc}, expected 1\n${out}\n${err}")
  endif()
  foreach(expected IN LISTS ARGN)
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "case ${name}: missing from the report: ${expected}\n${out}")
    endif()
  endforeach()
  # Authored values are echoed as a short prefix, never whole.
  string(LENGTH "${out}" length)
  if(length GREATER 20000)
    message(FATAL_ERROR "case ${name}: the report is ${length} characters long")
  endif()
  message(STATUS "case ${name}: ok")
endfunction()

function(write name relative text)
  file(WRITE "${WORK}/${name}/${relative}" "${text}")
endfunction()

# A number beyond a double.
write(number_overflow scenes/a.json [[{"kind": "Scene", "objects": [{"name": "A", "position": [1e400, 0]}]}]])
check_case(number_overflow "scenes/a.json:/objects/0/position/0: not valid JSON: number overflow")

# Wrong-typed members of the input actions and of a material.
set(map [[{"kind": "InputActions", "maps": [{"name": "M", "actions": [ACTION]}]}]])
set(binding [[{"path": "pad/dpad"}]])
foreach(row
    "map_name|{\"kind\": \"InputActions\", \"maps\": [{\"name\": 5}]}|input.json:/maps/0: a map needs a \"name\""
    "set_name|{\"kind\": \"InputActions\", \"name\": [1], \"maps\": []}|input.json:/name: expected a string, got a list"
    "action_name|{\"name\": 5}|input.json:/maps/0/actions/0/name: expected a string"
    "action_type|{\"name\": \"A\", \"type\": 5}|input.json:/maps/0/actions/0/type: expected a string"
    "value_type|{\"name\": \"A\", \"valueType\": {}}|input.json:/maps/0/actions/0/valueType: expected a string"
    "group|{\"name\": \"A\", \"bindings\": [{\"path\": \"pad/dpad\", \"group\": 5}]}|input.json:/maps/0/actions/0/bindings/0/group: expected a string"
    "bindings|{\"name\": \"A\", \"bindings\": \"pad/dpad\"}|input.json:/maps/0/actions/0/bindings: expected a list"
    "actions|ACTIONS|input.json:/maps/0/actions: expected a list")
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 action)
  list(GET fields 2 expected)
  if(action MATCHES "^{\"kind\"")
    set(text "${action}")
  elseif(action STREQUAL "ACTIONS")
    set(text [[{"kind": "InputActions", "maps": [{"name": "M", "actions": "Jump"}]}]])
  else()
    string(REPLACE "ACTION" "${action}" text "${map}")
  endif()
  write(input_${name} input.json "${text}")
  check_case(input_${name} "${expected}")
endforeach()
write(material_shader materials/m.json [[{"kind": "Material", "shader": 5}]])
check_case(material_shader "materials/m.json:/shader: expected a string, got a number 5")
write(kind_not_text scenes/a.json [[{"kind": 5}]])
check_case(kind_not_text "scenes/a.json:/: every content file is an object with a \"kind\"")

# Children nested 5,000 deep, and build-list scenes arrays 5,000 deep.
string(REPEAT [[{"name": "N", "children": [ ]] 5000 open)
string(REPEAT "]}" 5000 close)
write(deep_children scenes/a.json "{\"kind\": \"Scene\", \"objects\": [${open}{}${close}]}")
check_case(deep_children "scenes/a.json:/objects/0/children/0/children/0/" "nested deeper than 100 levels")
string(REPEAT "[" 5000 open)
string(REPEAT "]" 5000 close)
write(deep_build_list scenes/build.json "{\"kind\": \"BuildSettings\", \"scenes\": ${open}${close}}")
check_case(deep_build_list "scenes/build.json:/scenes/0/0/0/" "nested deeper than 100 levels")

# 21 templates, each using the next twice: two million objects unless bounded.
foreach(i RANGE 0 19)
  math(EXPR next "${i} + 1")
  write(template_fan_out templates/t${i}.json
        "{\"kind\": \"Template\", \"object\": {\"children\": [{\"template\": \"templates/t${next}.json\"}, {\"template\": \"templates/t${next}.json\"}]}}")
endforeach()
write(template_fan_out templates/t20.json [[{"kind": "Template", "object": {"name": "Leaf"}}]])
write(template_fan_out scenes/a.json [[{"kind": "Scene", "objects": [{"template": "templates/t0.json"}]}]])
check_case(template_fan_out "would build more than 50000 objects (templates: scenes/a.json -> templates/t0.json -> templates/t1.json -> ")

# Entries that are not plain files inside the folder.
write(symlink_loop scenes/a.json [[{"kind": "Scene"}]])
file(CREATE_LINK "${WORK}/symlink_loop/scenes/c.json" "${WORK}/symlink_loop/scenes/b.json" SYMBOLIC)
file(CREATE_LINK "${WORK}/symlink_loop/scenes/b.json" "${WORK}/symlink_loop/scenes/c.json" SYMBOLIC)
check_case(symlink_loop "scenes/b.json:/: \"scenes/b.json\" is a loop of links; refused")

write(device_links scenes/a.json [[{"kind": "Scene", "objects": [{"template": "data/random.json"}]}]])
file(MAKE_DIRECTORY "${WORK}/device_links/data")
file(CREATE_LINK /dev/zero "${WORK}/device_links/data/zero.json" SYMBOLIC)
file(CREATE_LINK /dev/urandom "${WORK}/device_links/data/random.json" SYMBOLIC)
check_case(device_links "data/zero.json:/: \"data/zero.json\" is a link out of the content folder (to /dev/zero)"
           "scenes/a.json:/objects/0/template: \"data/random.json\" is a link out of the content folder")

write(folder_link_out scenes/a.json [[{"kind": "Scene", "objects": [{"template": "outside/t.json"}]}]])
write(folder_link_out_target t.json [[{"kind": "Template", "object": {"name": "Outside"}}]])
file(CREATE_LINK "${WORK}/folder_link_out_target" "${WORK}/folder_link_out/outside" SYMBOLIC)
check_case(folder_link_out "outside:/: \"outside\" is a link out of the content folder"
           "scenes/a.json:/objects/0/template: \"outside/t.json\" is a link out of the content folder")

write(fifo scenes/a.json [[{"kind": "Scene"}]])
execute_process(COMMAND mkfifo "${WORK}/fifo/scenes/b.json" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
check_case(fifo "scenes/b.json:/: \"scenes/b.json\" is a FIFO, not a file; refused")

# Size: a file past the limit is not read; a long value is echoed cut short.
string(REPEAT "x" 1000000 long)
write(long_value scenes/a.json "{\"kind\": \"${long}\"}")
check_case(long_value "scenes/a.json:/kind: unknown kind \"xxxx" "... (1000000 characters)")
string(REPEAT "${long}" 9 huge)
write(huge_file scenes/a.json "{\"kind\": \"Scene\", \"objects\": [], \"note\": \"${huge}\"}")
check_case(huge_file "scenes/a.json:/: \"scenes/a.json\" is 9000044 bytes, over the limit of 8388608; refused")

# The build list: a scene file that is a folder, two scenes of one name.
write(build_list scenes/a.json [[{"kind": "Scene"}]])
file(MAKE_DIRECTORY "${WORK}/build_list/scenes/folder.json")
write(build_list scenes/build.json [[{"kind": "BuildSettings", "scenes": [
  {"name": "A", "file": "scenes/a.json"}, {"name": "A", "file": "scenes/a.json"},
  {"name": "B", "file": "scenes/folder.json"}, {"name": "C", "file": "scenes/a.json\u0000.txt"}]}]])
check_case(build_list
  "scenes/build.json:/scenes/1/name: a second scene named \"A\""
  "scenes/build.json:/scenes/2/file: scene file: \"scenes/folder.json\" is a folder, not a file"
  "scenes/build.json:/scenes/3/file: scene file: path \"scenes/a.json\" holds a NUL byte; refused")

# A reference with both a local id and a template; NUL bytes in a path and after the JSON.
write(ref_and_template scenes/a.json [[{"kind": "Scene", "objects": [{"id": "v", "components": [
  {"type": "ScrollRect", "fields": {"content": {"ref": "v", "template": "templates/t.json"}}}]}]}]])
check_case(ref_and_template
  "scenes/a.json:/objects/0/components/0/fields/content: a reference takes \"ref\" or \"template\", not both")
write(nul_bytes scenes/a.json [[{"kind": "Scene", "objects": [{"template": "templates/t\u0000.json"}]}]])
execute_process(COMMAND sh -c "printf '{\"kind\": \"Scene\"}\\n\\000junk' > '${WORK}/nul_bytes/scenes/b.json'")
check_case(nul_bytes
  "scenes/a.json:/objects/0/template: path \"templates/t\" holds a NUL byte; refused"
  "scenes/b.json:/: a NUL byte at byte 18, after the end of the JSON")
