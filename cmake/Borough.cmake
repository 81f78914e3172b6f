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

# borough_library(NAME DIRS dir... DEPS lib...): a static library of every .cpp under DIRS.
function(borough_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/engine/core/(log|clock)\\.cpp$")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  borough_link(${name} PUBLIC ${A_DEPS})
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "BOROUGH_DATA=${PROJECT_SOURCE_DIR}/data")
endfunction()

# borough_bench(NAME DIR dir DEPS lib...): the benchmark program bench_NAME of every .cpp under
# DIR. Its cases follow one convention: "case" and, where a ratio is the target, "case/baseline";
# targets live in bench/targets/NAME.json ({"case": {"max_ratio": 1.5}} or {"max_ns": 25}).
function(borough_bench name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${A_DIR}/*.cpp)
  add_executable(bench_${name} ${srcs})
  borough_link(bench_${name} PRIVATE ${A_DEPS})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
