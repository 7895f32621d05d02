# Installing: the binary in bin/, the built content pack in share/bajkolin/, the desktop
# entry, icons and AppStream metainfo in their standard places; `cpack -G DEB` packs the same.
include(GNUInstallDirs)

set(BAJKOLIN_APP_ID "hr.bajkolin.Bajkolin" CACHE STRING "AppStream component id")
set(BAJKOLIN_HOMEPAGE "https://example.org/bajkolin" CACHE STRING "Home page named in the metainfo")
set(BAJKOLIN_SCREENSHOT_BASE "https://example.org/bajkolin/screenshots" CACHE STRING
    "Where the metainfo's screenshots (docs/*.png) are published")
set(BAJKOLIN_DESKTOP_ID "${BAJKOLIN_APP_ID}.desktop")

install(TARGETS bajkolin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The pack's cache record only serves the content build.
install(DIRECTORY ${BAJKOLIN_PACK_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bajkolin
        PATTERN ".content-cache.json" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/bajkolin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${BAJKOLIN_DESKTOP_ID})
configure_file(${CMAKE_SOURCE_DIR}/packaging/bajkolin.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${BAJKOLIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BAJKOLIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(app_icons ALL DEPENDS ${_icon_pngs})
install(FILES ${_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME bajkolin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Bajkolin team <bajkolin@example.com>" CACHE STRING "Package maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Audio stories for small children, in Croatian")
set(CPACK_PACKAGE_DESCRIPTION
    "Classic, world, original and Bible stories, Greek myths and personalised stories in which\nthe child hears their own name; favourites per child, a bedtime play-all run, drops and\nachievements.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Run-time needs that no library link shows: a font with Croatian letters, the link opener.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, xdg-utils")
# The recordings are compressed already.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)

# The installed tree, the package, the window's keys and the media controls, as a user meets them.
foreach(_case Install Package WindowKeys WindowPointer MediaControls WindowShape)
  add_test(NAME desktop_${_case}
    COMMAND ${Python3_EXECUTABLE} -m unittest -v test_desktop.${_case}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/desktop)
  set_tests_properties(desktop_${_case} PROPERTIES LABELS desktop
    ENVIRONMENT "BAJKOLIN_BUILD_DIR=${CMAKE_BINARY_DIR};BAJKOLIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endforeach()
# Both read the whole build folder's pack; one at a time keeps the disk calm.
set_tests_properties(desktop_Install desktop_Package PROPERTIES RESOURCE_LOCK install_tree)
