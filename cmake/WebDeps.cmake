# The browser build's libraries: static WebAssembly archives in the prefix that
# tools/web/deps.sh built from Debian's sources. They take the names the desktop build gets
# from pkg-config and find_package, so the layer libraries link the same targets in both.
# What a browser has no use for (fontconfig, GIO, ICU) stands as an empty target.
set(BAJKOLIN_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (tools/web/deps.sh prints it)")
if(NOT IS_DIRECTORY "${BAJKOLIN_WEB_DEPS}/lib")
  message(FATAL_ERROR "BAJKOLIN_WEB_DEPS='${BAJKOLIN_WEB_DEPS}' holds no libraries; run tools/web/deps.sh")
endif()

function(bajkolin_web_target name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib IN LISTS arg_LIBS)
    set(file ${BAJKOLIN_WEB_DEPS}/lib/lib${lib}.a)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing; run tools/web/deps.sh")
    endif()
    list(APPEND files ${file})
  endforeach()
  set(dirs ${BAJKOLIN_WEB_DEPS}/include)
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND dirs ${BAJKOLIN_WEB_DEPS}/include/${dir})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
endfunction()

bajkolin_web_target(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
bajkolin_web_target(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype png16 z INCLUDES SDL2 freetype2)
bajkolin_web_target(PkgConfig::SDL2_IMAGE LIBS SDL2_image png16 jpeg z INCLUDES SDL2)
bajkolin_web_target(PkgConfig::OGG LIBS ogg)
bajkolin_web_target(PkgConfig::OPUS LIBS opus INCLUDES opus)
bajkolin_web_target(PkgConfig::OPUSFILE LIBS opusfile opus ogg INCLUDES opus)
bajkolin_web_target(PkgConfig::SNDFILE LIBS sndfile FLAC vorbisenc vorbis opus ogg)
bajkolin_web_target(PkgConfig::EBUR128 LIBS ebur128)
bajkolin_web_target(PkgConfig::SOXR LIBS soxr)
bajkolin_web_target(PkgConfig::OPUSENC LIBS opusenc opus INCLUDES opus)
bajkolin_web_target(pugixml::pugixml LIBS pugixml)
bajkolin_web_target(PkgConfig::LIBZIP LIBS zip z)
bajkolin_web_target(PkgConfig::NETTLE LIBS nettle)
bajkolin_web_target(nlohmann_json::nlohmann_json)
foreach(absent PkgConfig::FONTCONFIG PkgConfig::GIO ICU::uc ICU::i18n)
  add_library(${absent} INTERFACE IMPORTED GLOBAL)
endforeach()
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set_target_properties(Threads::Threads PROPERTIES INTERFACE_COMPILE_OPTIONS -pthread INTERFACE_LINK_OPTIONS -pthread)
# Exceptions are caught (std::filesystem and the JSON reader throw); emcc leaves them off
# unless asked.
add_compile_options(-pthread -fexceptions)
# Debian's hardening flags are for ELF programs; wasm has its own bounds.
set(BAJKOLIN_HARDENING OFF CACHE BOOL "" FORCE)
add_compile_definitions(BAJKOLIN_WEB=1 BAJKOLIN_WITHOUT_ICU)

# Sources only the desktop has (session bus, fontconfig, X11, ICU, the blocking window
# loop); the web/ folders beside them stand in. The desktop build leaves web/ folders out.
set(BAJKOLIN_SOURCES_LEFT_OUT
  "/engine/backends/(window_backend|window_handle|window_handover|mpris_session|x11_clipboard)\\.cpp$"
  "/engine/screen_saver\\.cpp$"
  "/engine/file_chooser\\.cpp$"
  "/app/user_folders\\.cpp$")
# Stand-ins for standard headers this toolchain's libc++ has under other names.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
