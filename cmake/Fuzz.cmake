# add_fuzz_target(NAME SOURCES src... [LIBS lib...] [CORPUS dir...] [MAX_LEN bytes] [PACK_SEEDS glob...]
#                 [PACK_LARGEST n])
# Builds a libFuzzer target when SNIPER_FUZZ is on and registers a 30-second CTest run. The
# committed corpus folders are read only: new inputs go to a working folder in the build tree.
# PACK_SEEDS adds the resource pack's files matching the globs (such as *.png) to the corpus,
# copied afresh before each run; MAX_LEN (default 4096) is the largest input tried, so give one
# that fits the largest of those files, or PACK_LARGEST: the n largest of them, cut to MAX_LEN.
# The run starts from a fixed seed, so a slower machine tries a prefix of the inputs a faster
# one tries and a red run can be replayed; set SNIPER_FUZZ_SEED to 0 for a fresh seed each run.
set(SNIPER_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs under CTest")
set(SNIPER_FUZZ_SEED 1 CACHE STRING "libFuzzer seed of the CTest runs (0: a new one each run)")
set(SNIPER_PACK_DIRS "${CMAKE_BINARY_DIR}/res;${CMAKE_SOURCE_DIR}/build/res"
    CACHE STRING "Resource pack folders whose files seed the fuzz targets")
# The pack generator's picture of every picture is for people, not one the game reads.
set(SNIPER_PACK_NOT_SEEDS contact-sheet.png)
set(SNIPER_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
# Targets that write scratch files do it in memory where the machine allows: a sync there is free.
set(SNIPER_FUZZ_TMPDIR)
if(IS_DIRECTORY /dev/shm)
  set(SNIPER_FUZZ_TMPDIR TMPDIR=/dev/shm)
endif()

function(add_fuzz_target name)
  cmake_parse_arguments(FUZZ "" "MAX_LEN;PACK_LARGEST" "SOURCES;LIBS;CORPUS;PACK_SEEDS" ${ARGN})
  if(NOT SNIPER_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "fuzz targets need clang")
  endif()
  if(NOT FUZZ_MAX_LEN)
    set(FUZZ_MAX_LEN 4096)
  endif()
  add_executable(${name} ${FUZZ_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${FUZZ_LIBS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  set(corpus ${FUZZ_CORPUS})
  if(FUZZ_PACK_SEEDS)
    set(pack ${CMAKE_CURRENT_BINARY_DIR}/${name}-pack)
    file(MAKE_DIRECTORY ${pack})
    list(APPEND corpus ${pack})
    add_test(NAME ${name}_pack_seeds
             COMMAND ${CMAKE_COMMAND} -DOUT=${pack} "-DDIRS=${SNIPER_PACK_DIRS}" "-DPATTERNS=${FUZZ_PACK_SEEDS}"
                     "-DEXCLUDE=${SNIPER_PACK_NOT_SEEDS}" -DLARGEST=${FUZZ_PACK_LARGEST}
                     "-DMAX_LEN=$<$<BOOL:${FUZZ_PACK_LARGEST}>:${FUZZ_MAX_LEN}>"
                     -P ${SNIPER_FUZZ_DIR}/CopyPackSeeds.cmake)
    set_tests_properties(${name}_pack_seeds PROPERTIES FIXTURES_SETUP ${name}_pack LABELS fuzz)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 ${SNIPER_FUZZ_TMPDIR}
      $<TARGET_FILE:${name}> -max_total_time=${SNIPER_FUZZ_SECONDS} -seed=${SNIPER_FUZZ_SEED} -rss_limit_mb=2048 -timeout=30
      -max_len=${FUZZ_MAX_LEN} -print_final_stats=1 ${work} ${corpus})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
  if(FUZZ_PACK_SEEDS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}_pack)
  endif()
  file(MAKE_DIRECTORY ${work})
endfunction()
