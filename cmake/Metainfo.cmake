# The AppStream metainfo, with the home page and screenshots only when the build names them.
set(BAJKOLIN_METAINFO_LINKS "")
if(BAJKOLIN_HOMEPAGE)
  string(APPEND BAJKOLIN_METAINFO_LINKS "  <url type=\"homepage\">${BAJKOLIN_HOMEPAGE}</url>\n")
endif()
if(BAJKOLIN_SCREENSHOT_BASE)
  string(APPEND BAJKOLIN_METAINFO_LINKS "  <screenshots>\n")
  set(_default " type=\"default\"")
  # docs/<screen>/<what>_<size>.png, each with its caption; the names are the gallery's.
  foreach(_shot "main/window_portrait_desktop.png|Story categories" "player/playing_desktop.png|The player"
                "main/achievements_desktop.png|Achievements")
    string(REPLACE "|" ";" _shot "${_shot}")
    list(GET _shot 0 _file)
    list(GET _shot 1 _caption)
    string(APPEND BAJKOLIN_METAINFO_LINKS "    <screenshot${_default}>\n      <caption>${_caption}</caption>\n"
                                          "      <image>${BAJKOLIN_SCREENSHOT_BASE}/${_file}</image>\n"
                                          "    </screenshot>\n")
    set(_default "")
  endforeach()
  string(APPEND BAJKOLIN_METAINFO_LINKS "  </screenshots>\n")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/bajkolin.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${BAJKOLIN_APP_ID}.metainfo.xml @ONLY)
