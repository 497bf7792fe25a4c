# Shared compile settings and helpers for every target of the project.
include_guard(GLOBAL)

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
include(SuiteCosts)
if(CELLREALM_BENCH)
  find_package(benchmark REQUIRED)
endif()

add_library(cellrealm_options INTERFACE)
target_compile_options(cellrealm_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CELLREALM_WERROR)
  target_compile_options(cellrealm_options INTERFACE -Werror)
endif()
# GCC 12 reports overlapping copies inside the standard library's inlined string code at -O2 and above
# (its bug 105329, mended in 13): false reports that would bury a real one. Only there, only optimised.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(cellrealm_options INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
# Unity batches put many sources in one object, so a program linking one function of a batch took the
# whole batch: sections of their own let the linker drop what nothing calls (about 1 MB of the client's
# code, which is that much less to page in).
target_compile_options(cellrealm_options INTERFACE $<$<CONFIG:Release>:-ffunction-sections -fdata-sections>)
target_link_options(cellrealm_options INTERFACE $<$<CONFIG:Release>:-Wl,--gc-sections>)
if(CELLREALM_SANITIZE)
  # The pointer-type checks (null, alignment, dynamic type) are left to AddressSanitizer's own faults:
  # their per-site records, repeated in every unit that uses a header, made each test executable
  # ~750 MB and the build tree ~30 GB.
  target_compile_options(cellrealm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize=vptr,alignment,null -fno-sanitize-recover=undefined)
  target_link_options(cellrealm_options INTERFACE -fsanitize=address,undefined)
endif()
if(CELLREALM_TSAN)
  target_compile_options(cellrealm_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(cellrealm_options INTERFACE -fsanitize=thread)
endif()
if(CELLREALM_FUZZ)
  # Coverage feedback from every library the fuzz targets reach; only the targets link the fuzzer's main.
  target_compile_options(cellrealm_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(cellrealm_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_link_libraries(cellrealm_options INTERFACE Threads::Threads)

# lld links the sanitizer builds' large test executables about three times as fast as the default
# linker (and in several threads); the default linker stays where lld is not installed.
option(CELLREALM_LLD "Link with lld when the compiler can use it" ON)
if(CELLREALM_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld CELLREALM_HAVE_LLD)
  if(CELLREALM_HAVE_LLD)
    target_link_options(cellrealm_options INTERFACE -fuse-ld=lld)
  endif()
endif()

# Unity builds: each target compiles its sources in batches, so the shared headers (the standard
# library's above all) are read once a batch instead of once a file; that is most of a build's time.
# Names local to a source file must therefore differ from those of its neighbours in the directory.
# Turn it off (-DCELLREALM_UNITY=OFF) for quick one-file edit loops.
option(CELLREALM_UNITY "Compile each target's sources in batches" ON)
if(CELLREALM_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  # A class defined in one source file and a local type of it look, to GCC, like a header's class
  # that uses another unit's local type once the files share a batch.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(cellrealm_options INTERFACE -Wno-subobject-linkage)
  endif()
endif()

# One precompiled header of the test framework for every suite of the tree: GoogleTest and GoogleMock
# are a good part of each test unit's compile. It is made once, by cellrealm_test_pch, with the flags
# the suites share; a suite's own definitions do not touch these headers.
# Most suites see SDL's -D_REENTRANT; all of them and the header get it, so that the header fits them
# all. A unit the header does not fit (other definitions that reach it) compiles the headers as usual:
# the compiler's notice of that (-Winvalid-pch, an error under -Werror) is left out.
option(CELLREALM_TEST_PCH "Precompile the test framework's headers once for every suite" ON)
if(CELLREALM_TEST_PCH)
  set(CMAKE_CXX_COMPILE_OPTIONS_INVALID_PCH "")
  add_library(cellrealm_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/TestPch.cpp)
  target_link_libraries(cellrealm_test_pch PRIVATE cellrealm_options GTest::gtest GTest::gmock)
  target_compile_definitions(cellrealm_test_pch PRIVATE _REENTRANT)
  target_precompile_headers(cellrealm_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endif()

# The aggregates that the extra presets build, filled by the helpers below: `test_suites` (under
# CELLREALM_TSAN only the threaded suites), `benchmarks`, `fuzzers`.
add_custom_target(test_suites)
add_custom_target(benchmarks)
add_custom_target(fuzzers)

# cellrealm_library(NAME DIR <dir> [DEPS ...] [PRIVATE_DEPS ...])
# A library from every .cpp below DIR (recursively); headers are included as "dir/File.h" from the top.
function(cellrealm_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC cellrealm_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE cellrealm_options ${ARG_DEPS})
  endif()
endfunction()

# cellrealm_test(NAME SOURCES ... LIBS ... [LABELS ...]): a GoogleTest executable registered with CTest.
# Label "threads" puts the suite into the ThreadSanitizer run. The window suites carry "peer" instead:
# their only threads are the session's and the local peer's, which the core suites, the interface
# manager's suites and the road test already run under ThreadSanitizer, so they run in the ci preset only.
# Under CELLREALM_TSAN a suite without that label stays a target (its directory may configure it
# further) but is neither built by default nor registered.
# Each suite of up to SUITE_SIZE tests (8 unless given) runs in one process; a longer one in parts.
# COST n starts the executable's suites before the others (larger first): CTest runs them in registration
# order on a fresh build, so a long end-to-end test registered late would run on alone at the end.
# The few suites that take far longer than their executable's others start before all of them, longest
# first (cmake/SuiteCosts.cmake).
function(cellrealm_test name)
  cmake_parse_arguments(ARG "" "COST;SUITE_SIZE" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_SUITE_SIZE)
    set(ARG_SUITE_SIZE 8)
  endif()
  set(skipped OFF)
  if(CELLREALM_TSAN AND NOT "threads" IN_LIST ARG_LABELS)
    set(skipped ON)
  endif()
  if(skipped)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  else()
    add_executable(${name} ${ARG_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE cellrealm_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(CELLREALM_TEST_PCH)
    target_compile_definitions(${name} PRIVATE _REENTRANT)
    target_precompile_headers(${name} REUSE_FROM cellrealm_test_pch)
  endif()
  if(skipped)
    return()
  endif()
  add_dependencies(test_suites ${name})
  # Test discovery splits a list-valued ENVIRONMENT, so the second variable goes through ENVIRONMENT_MODIFICATION.
  set(props ENVIRONMENT SDL_VIDEODRIVER=offscreen ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy)
  if(ARG_LABELS)
    list(APPEND props LABELS ${ARG_LABELS})
  endif()
  if(ARG_COST)
    list(APPEND props COST ${ARG_COST})
  endif()
  # One CTest test per suite, listed from the executable when CTest first runs after a build.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(suite_exe [==[$<TARGET_FILE:${name}>]==])
set(suite_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(suite_list [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
set(suite_props [==[${props}]==])
set(suite_include [==[${include_file}]==])
set(suite_size ${ARG_SUITE_SIZE})
set(suite_costs [==[${CELLREALM_SUITE_COSTS}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/SuiteTests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# cellrealm_bench(NAME SOURCES ... LIBS ...): a Google Benchmark executable.
function(cellrealm_bench name)
  if(NOT CELLREALM_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cellrealm_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  add_dependencies(benchmarks ${name})
endfunction()

# cellrealm_fuzz(NAME SOURCES ... LIBS ...): a libFuzzer target (fuzz preset only), built by `fuzzers`.
# scripts/fuzz runs every one of them, seeded from fuzz_seeds' folder of the same name.
function(cellrealm_fuzz name)
  if(NOT CELLREALM_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cellrealm_options ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
  add_dependencies(fuzzers ${name})
endfunction()
