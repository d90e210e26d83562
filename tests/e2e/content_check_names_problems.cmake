# A deliberately broken content folder: the checker fails and names each problem by file and location.
execute_process(COMMAND ${TOOL} content check ${CMAKE_CURRENT_LIST_DIR}/../data/broken_content
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "content check passed on broken content")
endif()
foreach(expected
    "templates/enemy.json:/object/layer: layer 40 is outside 0..31"
    "templates/enemy.json:/object/components/0/type: unknown component type \"NoSuchBehavior\""
    "templates/enemy.json:/object/children/0/position: expected [x, y] or [x, y, z]"
    "data/settings.json:/gameSceneName: expected a string"
    "data/settings.json:/mainMenuScene: unknown field"
    # A syntax error is located by JSON pointer too: the file ends where a second object should begin.
    "scenes/bad.json:/objects/1: not valid JSON"
    "scenes/unknown_kind.json:/kind: unknown kind \"Stage Data\""
    # Experience tables the game cannot play: none, and one that levels up forever.
    "player/empty_experience.json:/levels: the table has no level"
    "player/zero_experience.json:/levels/0/xp: the first level needs 0 experience"
    # Zoom clips to a size the camera cannot have.
    "stages/zero_zoom_timeline.json:/tracks/0/clips/0/fields/targetCameraSize: targetCameraSize 0 must be above 0"
    "stages/zero_zoom_timeline.json:/tracks/0/clips/1/fields/targetCameraSize: targetCameraSize -4 must be above 0"
    # Boss fights that could not be fought, and one whose clip ends before its warning does.
    "bosses/broken_bossfights.json:/bossfights/0/bossPrefab: a boss fight needs a boss template"
    "bosses/broken_bossfights.json:/bossfights/0/fencePrefab: the arena's linkDistance 0 must be a number above 0"
    "stages/short_boss_timeline.json:/tracks/0/clips/0/fields: the clip lasts 1 s, less than its warning of 2 s"
    # A ray that burns 0 times a second would never hurt, and one below 0 no better.
    "abilities/unlit_magnifier.json:/levels/0/damageRate: level 0: damageRate is 0; it must be above 0"
    "abilities/unlit_magnifier.json:/levels/1/damageRate: level 1: damageRate is -4; it must be above 0")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the report: ${expected}")
  endif()
endforeach()
