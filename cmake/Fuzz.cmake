# add_fuzz_target(NAME SOURCES src... [LIBS lib...] [CORPUS dir...])
# Builds a libFuzzer target when SNIPER_FUZZ is on and registers a 30-second CTest run. The
# committed corpus folders are read only: new inputs go to a working folder in the build tree.
# The run starts from a fixed seed, so a slower machine tries a prefix of the inputs a faster
# one tries and a red run can be replayed; set SNIPER_FUZZ_SEED to 0 for a fresh seed each run.
set(SNIPER_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs under CTest")
set(SNIPER_FUZZ_SEED 1 CACHE STRING "libFuzzer seed of the CTest runs (0: a new one each run)")

function(add_fuzz_target name)
  cmake_parse_arguments(FUZZ "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(NOT SNIPER_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "fuzz targets need clang")
  endif()
  add_executable(${name} ${FUZZ_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${FUZZ_LIBS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
      $<TARGET_FILE:${name}> -max_total_time=${SNIPER_FUZZ_SECONDS} -seed=${SNIPER_FUZZ_SEED} -rss_limit_mb=2048 -timeout=10
      -print_final_stats=1 ${work} ${FUZZ_CORPUS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
  file(MAKE_DIRECTORY ${work})
endfunction()
