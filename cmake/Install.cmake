# Installing: the binary in bin/, the built content pack in share/bajkolin/, the desktop
# entry, icons, AppStream metainfo and manual page in their standard places. `cpack -G DEB`
# packs the same as two packages: bajkolin (the program) and bajkolin-data (the pack).
include(GNUInstallDirs)

include(cmake/BuildSettings.cmake)
set(BAJKOLIN_DESKTOP_ID "${BAJKOLIN_APP_ID}.desktop")

install(TARGETS bajkolin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
# The pack's cache record only serves the content build.
install(DIRECTORY ${BAJKOLIN_PACK_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bajkolin COMPONENT data
        PATTERN ".content-cache.json" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/bajkolin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${BAJKOLIN_DESKTOP_ID} COMPONENT app)
include(cmake/Metainfo.cmake)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BAJKOLIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT app)

# Icons: the SVG as it is, and the hicolor sizes rendered from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(_icon_svg ${CMAKE_SOURCE_DIR}/packaging/bajkolin.svg)
set(_icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(_png ${CMAKE_BINARY_DIR}/packaging/icons/${size}/bajkolin.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${_png} ${_icon_svg}
    DEPENDS ${_icon_svg} VERBATIM)
  list(APPEND _icon_pngs ${_png})
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT app)
endforeach()
add_custom_target(app_icons ALL DEPENDS ${_icon_pngs})
install(FILES ${_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT app)

include(cmake/DebianDocs.cmake)
include(cmake/Package.cmake)

# The installed tree, the package, the window's keys and the media controls, as a user meets them.
if(BAJKOLIN_TESTS)
  # lintian judges the packages that ship, not the sanitizers' build.
  set(_lintian "")
  if(BAJKOLIN_SANITIZE OR BAJKOLIN_FUZZ)
    set(_lintian ";BAJKOLIN_NO_LINTIAN=1")
  endif()
  foreach(_case Install Package WindowKeys WindowPointer WindowDrop WindowShape UnderAWindowManager MediaControls FirstClick)
    add_test(NAME desktop_${_case}
      COMMAND ${Python3_EXECUTABLE} -m unittest -v test_desktop.${_case}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/desktop)
    set_tests_properties(desktop_${_case} PROPERTIES LABELS desktop
      ENVIRONMENT "BAJKOLIN_BUILD_DIR=${CMAKE_BINARY_DIR};BAJKOLIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}${_lintian}")
  endforeach()
  # Both read the whole build folder's pack; one at a time keeps the disk calm.
  set_tests_properties(desktop_Install desktop_Package PROPERTIES RESOURCE_LOCK install_tree)
endif()
