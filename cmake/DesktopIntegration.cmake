# The desktop's view of the game: its icon (drawn by
# tools/art/make_app_icon.py, rasterised here for the window and the icon
# theme), its menu entry, and the install rules of cmake/InstallLayout.cmake.
set(_icon_svg "${PROJECT_SOURCE_DIR}/assets/icons/brannoch.svg")
set(_icon_dir "${BRANNOCH_ASSET_OUTPUT_DIR}/icons")
set(BRANNOCH_ICON_SIZES 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert)
set(_icon_pngs "")
if(RSVG_CONVERT)
  foreach(size IN LISTS BRANNOCH_ICON_SIZES)
    set(png "${_icon_dir}/brannoch_${size}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_icon_dir}"
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o "${png}" "${_icon_svg}"
      DEPENDS "${_icon_svg}" VERBATIM)
    list(APPEND _icon_pngs "${png}")
  endforeach()
else()
  message(WARNING "rsvg-convert not found: the icon is not built (apt install librsvg2-bin)")
endif()
add_custom_target(brannoch_icons ALL DEPENDS ${_icon_pngs})
add_dependencies(brannoch brannoch_icons)

install(TARGETS brannoch brannoch-tool RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(BRANNOCH_SHARED_LIBS)
  install(TARGETS brannoch_engine brannoch_game LIBRARY DESTINATION "${BRANNOCH_INSTALL_LIB_DIR}")
endif()
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "${BRANNOCH_INSTALL_DATA_DIR}/content")
# The built assets (every atlas page, the sounds, the icons) without the
# rasteriser's intermediate images.
install(DIRECTORY "${BRANNOCH_ASSET_OUTPUT_DIR}/" DESTINATION "${BRANNOCH_INSTALL_DATA_DIR}/assets"
  PATTERN "raw" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/brannoch.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size IN LISTS BRANNOCH_ICON_SIZES)
  install(FILES "${_icon_dir}/brannoch_${size}.png" RENAME brannoch.png OPTIONAL
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${_icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
