# Helpers that give every target of ours the same standard and warnings.

set(SUDOKU_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false "restrict" overlaps inside std::string at -O3.
  list(APPEND SUDOKU_WARNINGS -Wno-restrict)
endif()

function(sudoku_target_defaults target)
  target_compile_options(${target} PRIVATE ${SUDOKU_WARNINGS})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# sudoku_layer_include_root(<layer> <out-var>)
# Sets <out-var> to a folder of the build tree that holds only a link named <layer> to src/<layer>.
# A layer's targets publish this folder instead of src/, so "<layer>/..." includes work for the layer
# itself and for whatever links it, while a header of a layer the target does not link (one above
# it) is not found. Where links cannot be made the whole of src/ is used, and scripts/check-layers
# alone keeps the layers apart.
function(sudoku_layer_include_root layer out)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${layer}")
  set(target "${CMAKE_SOURCE_DIR}/src/${layer}")
  set(link "${root}/${layer}")
  set(current "")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" current)
  endif()
  if(NOT current STREQUAL target)
    file(MAKE_DIRECTORY "${root}")
    file(REMOVE "${link}")
    file(CREATE_LINK "${target}" "${link}" RESULT failure SYMBOLIC)
    if(failure)
      message(STATUS "No link ${link} (${failure}): the ${layer} layer sees all of src/")
      set(root "${CMAKE_SOURCE_DIR}/src")
    endif()
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# The layer a folder under src/ belongs to: its first folder below src/.
function(sudoku_layer_of dir out)
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}/src" "${dir}")
  string(REGEX REPLACE "/.*" "" layer "${relative}")
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# sudoku_library(<target> [RECURSE] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds every .cpp of the calling folder (with RECURSE also of its sub-folders) into a static library
# whose headers are included as "<layer>/<folder>/Name.h"; only its own layer's include root is
# published, the lower layers' come with the libraries it links.
function(sudoku_library target)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_library(${target} STATIC ${sources})
  sudoku_layer_of("${CMAKE_CURRENT_SOURCE_DIR}" layer)
  sudoku_layer_include_root(${layer} include_root)
  target_include_directories(${target} PUBLIC "${include_root}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  sudoku_target_defaults(${target})
endfunction()

# sudoku_test(<name> [SHARES_DISPLAY_FOCUS] [OWNS_DISPLAY] SOURCES <files>... DEPS <targets>...)
# One GoogleTest executable, its tests registered with CTest one by one. SHARES_DISPLAY_FOCUS:
# its tests open real windows or dialogs on the test display and move the keyboard focus, so
# they never run beside another such program's tests. OWNS_DISPLAY: its tests run the game in a
# window of the test display, which stands still while any other window has the focus, so they
# run with nothing else beside them.
function(sudoku_test name)
  cmake_parse_arguments(ARG "SHARES_DISPLAY_FOCUS;OWNS_DISPLAY" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(NOT ARG_SOURCES)
    return()  # a test folder whose first file is still being written
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    SUDOKU_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    SUDOKU_ASSET_DIR="${SUDOKU_ASSET_DIR}"
    SUDOKU_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  sudoku_target_defaults(${name})
  if(NOT SUDOKU_SANITIZE_TEST_CODE)
    # The program's code stays instrumented and the runtime checks every allocation; only the
    # tests' own code, two thirds of the sanitizer build's compile time, is compiled plainly.
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
  endif()
  # Tests never open a window or a sound card. (A list in PROPERTIES ENVIRONMENT would be split
  # by gtest_discover_tests, so the variables travel through an env launcher instead.)
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1)
  if(SUDOKU_TESTS_AS_PROGRAMS)
    # One CTest test per program: a process per test case costs more than the test itself
    # under the sanitizers.
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;NO_AT_BRIDGE=1")
    if(ARG_SHARES_DISPLAY_FOCUS)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display-focus)
    endif()
    if(ARG_OWNS_DISPLAY)
      set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  elseif(ARG_OWNS_DISPLAY)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES RUN_SERIAL TRUE)
  elseif(ARG_SHARES_DISPLAY_FOCUS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES RESOURCE_LOCK display-focus)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# sudoku_bench(<name> SOURCES <files>... DEPS <targets>...)
function(sudoku_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/bench")
  target_compile_definitions(${name} PRIVATE SUDOKU_ASSET_DIR="${SUDOKU_ASSET_DIR}")
  sudoku_target_defaults(${name})
endfunction()

# Adds every immediate sub-folder of the calling folder that has a CMakeLists.txt,
# so a new module or test folder needs no edit elsewhere.
function(sudoku_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# sudoku_uses_maker_server(<target>)
# For a sudoku_test program that starts tools/maker-server as a real process through
# tests/support/MakerServerProcess.h: builds the server first and tells the helper where the
# server and its default content folder are.
function(sudoku_uses_maker_server target)
  add_dependencies(${target} maker-server)
  target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/MakerServerProcess.cpp")
  target_link_libraries(${target} PRIVATE httplib::httplib)
  target_compile_definitions(${target} PRIVATE
    MAKER_SERVER_PATH="$<TARGET_FILE:maker-server>"
    MAKER_SERVER_CONTENT_DIR="${CMAKE_SOURCE_DIR}/tools/maker-server/content")
endfunction()

# sudoku_position_independent_deps(<target>)
# Compiles every static library of ours that <target> links, directly or through another, as
# position-independent code, so that a module can link them. Done at the end of the configure,
# when every library is known. (Semantic interposition is off: within one file calls stay
# direct; calls between files still resolve to the program's own definitions.)
function(sudoku_position_independent_deps target)
  # A deferred call reads its arguments when it runs: the name is written into it now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _sudoku_position_independent_walk ${target})")
endfunction()

function(_sudoku_position_independent_walk target)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  if(NOT libraries)
    return()
  endif()
  foreach(library ${libraries})
    if(NOT TARGET "${library}")
      continue()
    endif()
    get_target_property(imported ${library} IMPORTED)
    get_target_property(type ${library} TYPE)
    if(imported OR NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    get_target_property(done ${library} POSITION_INDEPENDENT_CODE)
    if(done)
      continue()
    endif()
    set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${library} PRIVATE -fno-semantic-interposition)
    _sudoku_position_independent_walk(${library})
  endforeach()
endfunction()
