# Helpers shared by every folder: one library per folder, one test program per test folder.

function(egg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(EGG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(EGG_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(EGG_FUZZ)
    # Coverage for libFuzzer in every library; the fuzz targets add -fsanitize=fuzzer when linking.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# What every test runs with under EGG_SANITIZE: the first report ends the program with an error,
# and leaks are checked, except inside the system libraries named in cmake/lsan.supp. Programs
# that open a GL context check no leaks: the GL driver is loaded and unloaded with each window,
# so its own process-long allocations are left with no module name a suppression could match.
# EGG_SANITIZER_RUN / EGG_SANITIZER_GL_RUN wrap a test command (empty without EGG_SANITIZE).
set(EGG_SANITIZER_RUN "")
set(EGG_SANITIZER_GL_RUN "")
if(EGG_SANITIZE)
  set(EGG_LEAKS 1)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/sanitized-test.in" "${CMAKE_BINARY_DIR}/sanitized-test" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(EGG_LEAKS 0)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/sanitized-test.in" "${CMAKE_BINARY_DIR}/sanitized-gl-test" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(EGG_SANITIZER_RUN "${CMAKE_BINARY_DIR}/sanitized-test")
  set(EGG_SANITIZER_GL_RUN "${CMAKE_BINARY_DIR}/sanitized-gl-test")
endif()

# The standard headers most files include: precompiled once in the page's build (emscripten's
# clang parses each of them again for every file otherwise).
set(EGG_STD_HEADERS <algorithm> <array> <chrono> <cmath> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <set> <span> <sstream> <string> <string_view> <unordered_map> <variant> <vector>)

# egg_unity(<target>): under EGG_UNITY the target's sources compile as one unit per folder they
# sit in: each header is parsed, and each inline function it defines compiled, once per folder
# rather than once per file. Names at file scope (anonymous namespaces, statics) then share that
# unit and must differ across the folder's files.
function(egg_unity target)
  if(NOT EGG_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc takes a file included into the unit for a header, and then reports the types of its
    # own anonymous namespace in a coroutine's frame as if a header had defined them.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  get_target_property(srcs ${target} SOURCES)
  foreach(src IN LISTS srcs)
    get_filename_component(dir "${src}" DIRECTORY)
    file(RELATIVE_PATH group "${CMAKE_SOURCE_DIR}" "${dir}")
    string(MAKE_C_IDENTIFIER "${group}" group)
    set_property(SOURCE "${src}" PROPERTY UNITY_GROUP "${group}")
  endforeach()
endfunction()

# egg_compile_alone(<file>...): files of the current folder that keep a file-scope name another
# file of their folder uses too; under EGG_UNITY they compile on their own.
function(egg_compile_alone)
  foreach(f IN LISTS ARGN)
    set_property(SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/${f}" PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# egg_unit(<name> <file>...): files of the current folder that share a unit of their own under
# EGG_UNITY, apart from the folder's other files (two helper headers that define one name alike).
function(egg_unit name)
  file(RELATIVE_PATH group "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "${group}_${name}" group)
  foreach(f IN LISTS ARGN)
    set_property(SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/${f}" PROPERTY UNITY_GROUP "${group}")
  endforeach()
endfunction()

# egg_library(<folder> [RECURSE] [EXCLUDE <subdir>...] [EXCLUDE_FILES <file>...] [DEPS <targets>...]
#             [PKG <pkg-config names>...])
# Builds every .cpp of the folder into the static library egg_<folder>. DEPS are the folder's own
# dependencies, linked privately: a user of egg_<folder> names what it uses itself.
function(egg_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "EXCLUDE;EXCLUDE_FILES;DEPS;PKG" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE_FILES)
    list(REMOVE_ITEM srcs "${CMAKE_CURRENT_SOURCE_DIR}/${ex}")
  endforeach()
  add_library(egg_${name} STATIC ${srcs})
  target_include_directories(egg_${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(egg_${name} PRIVATE ${ARG_DEPS})
  if(ARG_PKG)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(egg_${name}_pkg REQUIRED IMPORTED_TARGET ${ARG_PKG})
    target_link_libraries(egg_${name} PUBLIC PkgConfig::egg_${name}_pkg)
  endif()
  egg_warnings(egg_${name})
  # In the page's build the standard library's headers are half of a file's compile: parsed once,
  # by egg_platform, for every library that builds with its options (those that use it).
  if(EGG_WEB AND (name STREQUAL "platform" OR "egg_platform" IN_LIST ARG_DEPS))
    if(name STREQUAL "platform")
      target_precompile_headers(egg_${name} PRIVATE ${EGG_STD_HEADERS})
    else()
      target_precompile_headers(egg_${name} REUSE_FROM egg_platform)
    endif()
  endif()
  egg_unity(egg_${name})
endfunction()

# egg_test(<name> [GL] [COST <n>] [FIRST <gtest filter>] DEPS <targets>...): every .cpp of the
# current folder into test_<name>, run by ctest. GL: the tests open a GL context, themselves or
# through a program they start. ctest starts the tests of a higher COST first (a fresh build has
# no timings of its own yet), and the FIRST ones before all: a test that runs for minutes must not
# begin near the end of a parallel run and leave the other cores idle until it finishes. A FIRST
# test counts as two of ctest's parallel slots: it keeps a program and its own watcher busy.
function(egg_test name)
  cmake_parse_arguments(ARG "GL" "COST;FIRST" "DEPS" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  find_package(GTest REQUIRED)
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} egg_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  if(EGG_WEB)
    # Under node with the machine's real files; the bundled fonts come with the web platform.
    target_link_libraries(test_${name} PRIVATE egg_platform_web)
    # Linked at -O1: the objects are as optimised as the page's, but binaryen's whole-program
    # passes at -O3 cost over a minute of CPU per test program and buy nothing a test checks.
    target_link_options(test_${name} PRIVATE -O1 -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
      -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1)
    # gtest's, gmock's and the standard library's headers, parsed and their templates instantiated
    # once for every test program (the first one builds them; the others share its compiler
    # options): two thirds of a test file's compile was spent there.
    get_property(pch_owner GLOBAL PROPERTY EGG_TEST_PCH_OWNER)
    if(pch_owner)
      target_precompile_headers(test_${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${EGG_STD_HEADERS})
      set_property(GLOBAL PROPERTY EGG_TEST_PCH_OWNER test_${name})
    endif()
  endif()
  egg_warnings(test_${name})
  egg_unity(test_${name})
  include(GoogleTest)
  if(EGG_SANITIZE)
    if(ARG_GL OR "egg_platform_sdl" IN_LIST ARG_DEPS)
      set_property(TARGET test_${name} PROPERTY CROSSCOMPILING_EMULATOR "${EGG_SANITIZER_GL_RUN}")
    else()
      set_property(TARGET test_${name} PROPERTY CROSSCOMPILING_EMULATOR "${EGG_SANITIZER_RUN}")
    endif()
  endif()
  # One variable per property: the discovered tests' properties cannot hold a list here.
  set(props ENVIRONMENT "SDL_VIDEODRIVER=offscreen" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
  if(EGG_WEB)
    # Under node one entry per program: each start of node compiles the whole wasm module again,
    # which costs more than most of the cases it would run. gtest runs every case in it and names
    # each failed one in the output ctest shows.
    add_test(NAME test_${name} COMMAND test_${name})
    set_tests_properties(test_${name} PROPERTIES ${props} COST ${ARG_COST})
  elseif(ARG_FIRST)
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_FIRST}"
      PROPERTIES ${props} COST 1000 PROCESSORS 2)
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_FIRST}" PROPERTIES ${props} COST ${ARG_COST})
  else()
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props} COST ${ARG_COST})
  endif()
endfunction()

# egg_bench(<name> DEPS <targets>...): every .cpp of the current folder into bench_<name>.
function(egg_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(bench_${name} ${srcs})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  egg_warnings(bench_${name})
  egg_unity(bench_${name})
endfunction()
