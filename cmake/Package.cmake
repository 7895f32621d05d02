# `cpack -G DEB`: bajkolin (the program, this architecture) and bajkolin-data (the content
# pack, Architecture: all); the program needs the pack of its own version exactly.
set(CPACK_PACKAGE_NAME bajkolin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BAJKOLIN_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${BAJKOLIN_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(BAJKOLIN_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BAJKOLIN_HOMEPAGE}")
endif()
# The recordings are compressed already.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

set(CPACK_DEBIAN_APP_PACKAGE_NAME bajkolin)
set(CPACK_DEBIAN_APP_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the links show: the pack and a font with Croatian letters. xdg-open
# only opens the shop's mail and the links, and xdg-utils' own recommendations bring some
# hundred packages (perl, mesa, llvm, cpp), so it is suggested; without it the log says so.
# The desktop portal opens the file chooser for own recordings; desktops bring it already, and
# without it files are dragged onto the window instead.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "bajkolin-data (= ${BAJKOLIN_DEB_VERSION}), fonts-dejavu-core, fonts-noto-core, fonts-noto-color-emoji, fonts-wqy-microhei")
set(CPACK_DEBIAN_APP_PACKAGE_SUGGESTS
  "xdg-utils, xdg-desktop-portal, xdg-desktop-portal-gtk | xdg-desktop-portal-backend")
set(CPACK_COMPONENT_APP_DESCRIPTION "audio stories for small children, in Croatian
Classic, world, original and Bible stories, Greek myths and personalised
stories in which the child hears their own name; favourites for each child,
a bedtime run that ends with a lullaby, drops and achievements. What leaves
the app is behind a parents' gate, and the parents set how loud it may play.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME bajkolin-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DATA_DESCRIPTION "audio stories for small children, in Croatian (content pack)
The stories, music, pictures and screen layouts of Bajkolin. The spoken
stories, the music, the personalised stories' scripts and the children's
words are Ogg Opus; only four short sound effects and the quiet placeholder
of the personalised stories are FLAC.")
# cpack reads SOURCE_DATE_EPOCH for the files' times; without it every run stamps its own.
configure_file(${CMAKE_SOURCE_DIR}/packaging/cpack_options.cmake.in ${CMAKE_BINARY_DIR}/packaging/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack_options.cmake)
include(CPack)
