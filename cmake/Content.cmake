# The content pack: speech, music, pictures and the catalogue built from content/ by
# tools/build_content.py. The build is cached by the hash of each source, so a rebuild with
# nothing changed is quick; the stamps below let make/ninja skip even that.
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

set(BAJKOLIN_PACK_DIR ${CMAKE_BINARY_DIR}/pack CACHE PATH "Content pack the app reads by default")
set(BAJKOLIN_TEST_PACK_DIR ${CMAKE_BINARY_DIR}/testpack CACHE PATH "Small content pack for the tests")
set(BAJKOLIN_CONTENT_CACHE ${CMAKE_BINARY_DIR}/content-cache CACHE PATH
    "Finished content files by hash, shared by both packs")
set(BAJKOLIN_CONTENT_JOBS "" CACHE STRING "Parallel content workers (empty: every core this process may use)")

set(_content_jobs)
if(BAJKOLIN_CONTENT_JOBS)
  set(_content_jobs -j ${BAJKOLIN_CONTENT_JOBS})
endif()

file(GLOB_RECURSE _content_tools CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/build_content.py ${CMAKE_SOURCE_DIR}/tools/content/*.py)
file(GLOB_RECURSE _content_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
# The test pack borrows the real word lists, pictures and layouts (tests/pack_src/pack.json).
file(GLOB_RECURSE _test_pack_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/pack_src/*)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/content-stamps)
function(bajkolin_pack target src out)
  set(stamp ${CMAKE_BINARY_DIR}/content-stamps/${target}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/build_content.py ${src} ${out}
            --cache ${BAJKOLIN_CONTENT_CACHE} -q ${_content_jobs}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${_content_tools} ${ARGN}
    COMMENT "Building content pack ${out}"
    VERBATIM USES_TERMINAL)
  add_custom_target(${target} DEPENDS ${stamp})
endfunction()

bajkolin_pack(content_pack ${CMAKE_SOURCE_DIR}/content ${BAJKOLIN_PACK_DIR} ${_content_sources})
bajkolin_pack(test_pack ${CMAKE_SOURCE_DIR}/tests/pack_src ${BAJKOLIN_TEST_PACK_DIR}
              ${_test_pack_sources} ${_content_sources})
# After the real pack, so that the borrowed words and pictures come from the shared cache
# instead of being made twice at the same time.
add_dependencies(test_pack content_pack)

# Every test program reads the test pack; add the dependency once tests/ has made its targets.
function(_bajkolin_tests_need_test_pack)
  get_property(_targets DIRECTORY ${CMAKE_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS _targets)
    if(t MATCHES "^test_")
      add_dependencies(${t} test_pack)
    endif()
  endforeach()
endfunction()
if(BAJKOLIN_TESTS)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _bajkolin_tests_need_test_pack)
endif()

# The content check: every rule the code relies on, on both packs, and on a broken copy.
set(_check ${CMAKE_SOURCE_DIR}/tools/check_pack.py)
add_test(NAME content_check_pack
  COMMAND ${Python3_EXECUTABLE} ${_check} ${BAJKOLIN_PACK_DIR} --real --code ${CMAKE_SOURCE_DIR}/src)
add_test(NAME content_check_test_pack
  COMMAND ${Python3_EXECUTABLE} ${_check} ${BAJKOLIN_TEST_PACK_DIR} --code ${CMAKE_SOURCE_DIR}/src)
add_test(NAME content_check_broken_copy
  COMMAND ${Python3_EXECUTABLE} -m unittest -v test_check_pack
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/content)
# The broken copies in four shares side by side; the first share runs the other cases too.
set(_broken_copy_tests content_check_broken_copy)
set_tests_properties(content_check_broken_copy PROPERTIES
  ENVIRONMENT "BAJKOLIN_TEST_PACK=${BAJKOLIN_TEST_PACK_DIR};BAJKOLIN_SOURCE_DIR=${CMAKE_SOURCE_DIR};CHECK_PACK_SHARD=0/4")
foreach(_share 1 2 3)
  add_test(NAME content_check_broken_copy_${_share}
    COMMAND ${Python3_EXECUTABLE} -m unittest -v test_check_pack.BrokenCopyTest.test_each_broken_rule_is_named
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/content)
  set_tests_properties(content_check_broken_copy_${_share} PROPERTIES
    ENVIRONMENT "BAJKOLIN_TEST_PACK=${BAJKOLIN_TEST_PACK_DIR};BAJKOLIN_SOURCE_DIR=${CMAKE_SOURCE_DIR};CHECK_PACK_SHARD=${_share}/4")
  list(APPEND _broken_copy_tests content_check_broken_copy_${_share})
endforeach()
# The loudness check: the measured table of the test pack, each kind of outlier, a tiny build.
add_test(NAME content_loudness_outliers
  COMMAND ${Python3_EXECUTABLE} -m unittest -v test_loudness
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/content)
set_tests_properties(content_loudness_outliers PROPERTIES
  ENVIRONMENT "BAJKOLIN_TEST_PACK=${BAJKOLIN_TEST_PACK_DIR};BAJKOLIN_CONTENT_CACHE=${BAJKOLIN_CONTENT_CACHE};BAJKOLIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
# The voice limits: the build's voice meets them, a recording sped up fails them.
add_test(NAME content_voice_limits
  COMMAND ${Python3_EXECUTABLE} -m unittest -v test_voice
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/content)
set_tests_properties(content_voice_limits PROPERTIES ENVIRONMENT "BAJKOLIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
# The sources themselves: slot positions, narration around the words and speaking time of
# the scripts; word lists, achievements and profiles as written.
add_test(NAME content_check_script_sources
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_scripts.py ${CMAKE_SOURCE_DIR}/content)
add_test(NAME content_check_word_sources
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_words.py ${CMAKE_SOURCE_DIR}/content)
set_tests_properties(content_check_pack content_check_test_pack ${_broken_copy_tests}
  content_loudness_outliers content_voice_limits content_check_script_sources content_check_word_sources PROPERTIES LABELS content)
