# Our libraries register their component types from static initialisers, so they are linked whole.
function(borough_link target scope)
  foreach(dep ${ARGN})
    if(dep MATCHES "^borough_")
      target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      target_link_libraries(${target} ${scope} ${dep})
    endif()
  endforeach()
endfunction()

# borough_library(NAME DIRS dir... [EXCLUDE dir...] DEPS lib... [PRIVATE_DEPS lib...]): a static
# library of every .cpp under DIRS but outside EXCLUDE (folders that are libraries of their own).
# PRIVATE_DEPS are the outside libraries it wraps: their headers stay inside it.
function(borough_library name)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  foreach(d ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${d}/")
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/engine/core/(log|clock)\\.cpp$")
  if(NOT srcs)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  borough_link(${name} PUBLIC ${A_DEPS})
  borough_link(${name} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# borough_tests(NAME DIR dir DEPS lib...): one GoogleTest program of every .cpp under DIR.
function(borough_tests name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${A_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  borough_link(${name} PRIVATE ${A_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BOROUGH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  # BOROUGH_TEST_ENVIRONMENT as two properties of one value each: the discovered tests' properties
  # cannot carry a list.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "BOROUGH_DATA=${PROJECT_SOURCE_DIR}/data"
    ENVIRONMENT_MODIFICATION "BOROUGH_CACHE=set:${BOROUGH_TEST_CACHE}")
endfunction()

# borough_bench(NAME DIR dir DEPS lib...): the benchmark program bench_NAME of every .cpp under
# DIR. Its cases follow one convention: "case" and, where a ratio is the target, "case/baseline";
# targets live in bench/targets/NAME.json ({"case": {"max_ratio": 1.5}} or {"max_ns": 25}).
function(borough_bench name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${A_DIR}/*.cpp)
  foreach(dep ${A_DEPS})
    if(dep MATCHES "^borough_" AND NOT TARGET ${dep})
      return()
    endif()
  endforeach()
  add_executable(bench_${name} ${srcs})
  borough_link(bench_${name} PRIVATE ${A_DEPS})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# borough_precompile_headers(dir): gives every library and program of ours under `dir` one
# precompiled header of what nearly every file includes.
function(borough_precompile_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "STATIC_LIBRARY|EXECUTABLE" OR NOT t MATCHES "^(borough|test_|bench_)")
      continue()
    endif()
    target_precompile_headers(${t} PRIVATE <algorithm> <cmath> <cstdint> <functional> <map>
      <memory> <optional> <string> <string_view> <vector> <nlohmann/json.hpp> <fmt/format.h>)
    if(t MATCHES "^test_")
      target_precompile_headers(${t} PRIVATE <gtest/gtest.h>)
    endif()
    if(NOT t STREQUAL "borough_base")
      target_precompile_headers(${t} PRIVATE "${PROJECT_SOURCE_DIR}/src/engine/core/engine.h")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    borough_precompile_headers(${d})
  endforeach()
endfunction()

# borough_unity(dir): with BOROUGH_UNITY, every library and test program of ours under `dir`
# compiles its files BOROUGH_UNITY_BATCH (16) to a unit (a unity build; 0: all in one): headers
# are parsed and inline code is compiled once a unit instead of once a file. Files joined share one translation unit, so
# same-named file-local helpers in two of them collide: the files of BOROUGH_UNITY_ALONE keep such
# helpers and are compiled alone, and the targets of BOROUGH_UNITY_SKIP are built file by file
# (CMakeLists.txt; scripts/build.sh adds to both when a unit fails to compile).
function(borough_unity dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "STATIC_LIBRARY|EXECUTABLE" OR NOT t MATCHES "^(borough|test_)")
      continue()
    endif()
    if(t IN_LIST BOROUGH_UNITY_SKIP)
      continue()
    endif()
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BOROUGH_UNITY_BATCH})
    get_target_property(srcs ${t} SOURCES)
    foreach(src ${srcs})
      foreach(alone ${BOROUGH_UNITY_ALONE})
        if(src MATCHES "/${alone}$")
          set_source_files_properties(${src} TARGET_DIRECTORY ${t} PROPERTIES
            SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    borough_unity(${d})
  endforeach()
endfunction()
