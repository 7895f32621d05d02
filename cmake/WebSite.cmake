include(cmake/BuildSettings.cmake)
# The browser build's output: a folder of static files (index.html, bajkolin.js, its worker,
# bajkolin.wasm, the fonts, the pack with its manifest) that any web server can serve.
set(BAJKOLIN_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder the web build's static files go to")
file(MAKE_DIRECTORY ${BAJKOLIN_WEB_SITE})

# The page is web/index.html, which loads bajkolin.js. (A plain file: emcc's own page making
# minifies it with a tool Debian's emcc calls wrongly.)
set(_pre_js ${CMAKE_SOURCE_DIR}/src/engine/backends/web/page_start.js)
file(GLOB _web_js CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.js)
# SDL's emscripten audio needs two of emcc's own JavaScript helpers (autoResumeAudioContext
# resumes its AudioContext on gestures); this library pulls them in.
set(_js_libraries --js-library=${CMAKE_SOURCE_DIR}/src/engine/backends/web/sdl_helpers.lib.js)
foreach(js IN LISTS _web_js)
  if(js MATCHES "\\.lib\\.js$")
    list(APPEND _js_libraries "--js-library=${js}")
  endif()
endforeach()

# Threads stay on: the decoder, the import and the loudness measure run beside the frames as
# on the desktop. A pool made before main, because a thread started later only begins once
# the main thread yields to the browser.
set(BAJKOLIN_WEB_THREADS 8 CACHE STRING "Web workers made before main for the app's threads")
target_link_options(bajkolin PRIVATE
  -fexceptions -pthread -sPTHREAD_POOL_SIZE=${BAJKOLIN_WEB_THREADS}
  -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2147483648
  -sTOTAL_STACK=5242880 -sDEFAULT_PTHREAD_STACK_SIZE=1048576
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  --pre-js=${_pre_js} ${_js_libraries})
set_target_properties(bajkolin PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BAJKOLIN_WEB_SITE}
  LINK_DEPENDS "${_pre_js};${_web_js};${CMAKE_SOURCE_DIR}/src/engine/backends/web/sdl_helpers.lib.js")

# The pack and fonts, fetched by the page before main from files.json; part of the site.
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)
add_custom_target(web_files ALL
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/site_files.py
          --site ${BAJKOLIN_WEB_SITE} --pack ${BAJKOLIN_PACK_DIR}
          --fonts ${BAJKOLIN_WEB_DEPS}/share/fonts --web ${CMAKE_SOURCE_DIR}/web
  COMMENT "Copying the pack and fonts into ${BAJKOLIN_WEB_SITE}" VERBATIM)
if(TARGET content_pack)
  add_dependencies(web_files content_pack)
endif()
