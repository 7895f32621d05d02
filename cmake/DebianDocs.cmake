# What a Debian package carries beside the program: the manual page (made from --help by
# help2man), and in each package's doc folder the machine-readable copyright file and the
# Debian changelog; the program's package also carries the README, which --help names.
set(BAJKOLIN_DEB_REVISION 1)
set(BAJKOLIN_DEB_VERSION "${PROJECT_VERSION}-${BAJKOLIN_DEB_REVISION}")
# Debian's own tools take the packager from these variables.
set(_packager "")
if(DEFINED ENV{DEBEMAIL})
  set(_packager "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  string(STRIP "${_packager}" _packager)
endif()
if(NOT _packager)
  # A name that cannot be mistaken for anybody's address (.invalid is reserved for that).
  set(_packager "Bajkolin packager <packager@bajkolin.invalid>")
endif()
set(BAJKOLIN_MAINTAINER "${_packager}" CACHE STRING "Maintainer of the Debian packages (Name <address>)")
if(BAJKOLIN_MAINTAINER MATCHES "[.]invalid>$")
  message(STATUS "Debian packages name no maintainer: set DEBFULLNAME and DEBEMAIL, or BAJKOLIN_MAINTAINER")
endif()
# The release's date, so that the same sources make the same package: the changelog's, the
# manual page's and (unless SOURCE_DATE_EPOCH is set) every file's time in the packages.
set(BAJKOLIN_CHANGELOG_DATE "Thu, 24 Dec 2026 12:00:00 +0000")
execute_process(COMMAND date -u -d "${BAJKOLIN_CHANGELOG_DATE}" +%s
                OUTPUT_VARIABLE BAJKOLIN_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE _date_failed)
if(_date_failed OR NOT BAJKOLIN_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "Cannot read the changelog's date '${BAJKOLIN_CHANGELOG_DATE}'")
endif()

set(_docs ${CMAKE_BINARY_DIR}/packaging/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${_docs}/changelog.Debian @ONLY)
find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man)
set(_compressed ${_docs}/changelog.Debian.gz ${_docs}/README.md.gz)
add_custom_command(OUTPUT ${_docs}/changelog.Debian.gz
  COMMAND ${GZIP} -9nfk ${_docs}/changelog.Debian
  DEPENDS ${_docs}/changelog.Debian VERBATIM)
add_custom_command(OUTPUT ${_docs}/README.md.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.md ${_docs}/README.md
  COMMAND ${GZIP} -9nf ${_docs}/README.md
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md VERBATIM)
if(HELP2MAN)
  add_custom_command(OUTPUT ${_docs}/bajkolin.1.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${BAJKOLIN_SOURCE_DATE_EPOCH}
            ${HELP2MAN} --no-info --section=1 --source=Bajkolin
            "--name=audio stories for small children, in Croatian" --output=${_docs}/bajkolin.1
            $<TARGET_FILE:bajkolin>
    COMMAND ${GZIP} -9nf ${_docs}/bajkolin.1
    DEPENDS bajkolin VERBATIM)
  list(APPEND _compressed ${_docs}/bajkolin.1.gz)
  install(FILES ${_docs}/bajkolin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT app)
else()
  message(WARNING "help2man not found: no manual page (tools/setup.sh installs it)")
endif()
add_custom_target(debian_docs ALL DEPENDS ${_compressed})

foreach(_component app data)
  set(_package bajkolin)
  if(_component STREQUAL data)
    set(_package bajkolin-data)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${_docs}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package} COMPONENT ${_component})
endforeach()
install(FILES ${_docs}/README.md.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bajkolin COMPONENT app)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian/bajkolin DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        COMPONENT app)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian/bajkolin-data
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT data)

# A stripped install (the packages) also drops what dh_strip drops: the compiler's notes.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/bajkolin\" COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT app)
