# Configures throw-away projects through the module helpers and the impl/ include check, and
# expects each to be built and tested, or refused with a message naming the offending files.
#   cmake -DWORK_DIR=<dir> -DGENERATOR=<generator> -DCXX=<compiler> [-DLAUNCHER=ccache]
#         -P ModuleHelperTest.cmake

get_filename_component(helpers "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(failures)

# write(<project> <path>=<content>...): files of a throw-away tree; in content "\n" is a newline
# and "~" a semicolon (which would split the list).
function(write project)
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} path)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${entry}" ${at} -1 content)
    string(REPLACE "\\n" "\n" content "${content}")
    string(REPLACE "~" ";" content "${content}")
    file(WRITE "${WORK_DIR}/${project}/${path}" "${content}\n")
  endforeach()
endfunction()

# A root like the product's, with stand-ins for what the real tree provides. Projects that are
# only configured skip the compiler checks (LANGUAGES NONE).
function(write_root project modules languages)
  set(gtest)
  if(NOT languages STREQUAL "NONE")
    set(gtest "find_package(GTest REQUIRED)")
  endif()
  write(${project} "CMakeLists.txt=cmake_minimum_required(VERSION 3.25)
project(${project} LANGUAGES ${languages})
set(CMAKE_CXX_STANDARD 20)
set(MORVEK_BUILD_TESTS ON)
enable_testing()
${gtest}
include(GoogleTest)
add_library(Qt6::Core INTERFACE IMPORTED)
add_library(morvek_test_support INTERFACE)
add_library(morvek_test_main INTERFACE)
target_link_libraries(morvek_test_main INTERFACE GTest::gtest_main)
include(\"${helpers}/MorvekModule.cmake\")
morvek_add_modules(${modules})")
endfunction()

function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out}_result "${result}" PARENT_SCOPE)
  set(${out}_output "${output}" PARENT_SCOPE)
endfunction()

set(launcher)
if(LAUNCHER)
  set(launcher "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}")
endif()
function(configure project)
  run(configure "${CMAKE_COMMAND}" -S "${WORK_DIR}/${project}" -B "${WORK_DIR}/${project}/build"
    -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX}" ${launcher})
  set(configure_result "${configure_result}" PARENT_SCOPE)
  set(configure_output "${configure_output}" PARENT_SCOPE)
endfunction()

macro(fail text)
  list(APPEND failures "${text}")
endmacro()

# expect_refused(<project> <texts>...): configuration fails and its message holds every text.
function(expect_refused project)
  configure(${project})
  if(configure_result EQUAL 0)
    set(failures ${failures} "${project}: configuration succeeded" PARENT_SCOPE)
    return()
  endif()
  foreach(text IN LISTS ARGN)
    string(FIND "${configure_output}" "${text}" at)
    if(at LESS 0)
      set(failures ${failures} "${project}: no \"${text}\" in:\n${configure_output}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(library "alpha/src/Alpha.h=int alphaValue()~"
  "alpha/src/Alpha.cpp=#include \"Alpha.h\"\\n#include \"core/Core.h\"\\nint alphaValue() { return kCore~ }"
  "alpha/src/core/Core.h=#pragma once\\ninline constexpr int kCore = 42~")

# A test under tests/<area>/ is its own program, built and run by ctest; a shared helper above it
# and a header in a sub-directory of src/ are reachable.
write(area ${library}
  "alpha/CMakeLists.txt=morvek_module()\\nmorvek_test()\\nmorvek_test(NAME user)"
  "alpha/tests/Helper.h=#pragma once\\ninline int twice(int v) { return 2 * v~ }"
  "alpha/tests/RootTest.cpp=#include <gtest/gtest.h>\\n#include \"Alpha.h\"\\nTEST(Root, runs) { EXPECT_EQ(alphaValue(), 42)~ }"
  "alpha/tests/user/UserTest.cpp=#include <gtest/gtest.h>\\n#include \"Alpha.h\"\\n#include \"Helper.h\"\\n#include \"core/Core.h\"\\nTEST(UserArea, runs) { EXPECT_EQ(twice(alphaValue()), 2 * kCore)~ }"
  # Batched sources: a file-scope using-directive must not reach a file that has none, where it
  # would make pick(0) call one::pick(int) instead of the file's own pick(long).
  "alpha/src/Pick.h=#pragma once\\nnamespace one { inline int pick(int) { return 1~ } }\\nint usingPick()~\\nint plainPick()~"
  "alpha/src/APick.cpp=#include \"Pick.h\"\\nusing namespace one~\\nint usingPick() { return pick(0)~ }"
  "alpha/src/BPick.cpp=#include \"Pick.h\"\\nstatic int pick(long) { return 2~ }\\nint plainPick() { return pick(0)~ }"
  "alpha/tests/PickTest.cpp=#include <gtest/gtest.h>\\n#include \"Pick.h\"\\nTEST(Pick, runs) { EXPECT_EQ(usingPick(), 1)~ EXPECT_EQ(plainPick(), 2)~ }")
write_root(area alpha CXX)
configure(area)
if(NOT configure_result EQUAL 0)
  fail("area: configuration failed:\n${configure_output}")
else()
  run(build "${CMAKE_COMMAND}" --build "${WORK_DIR}/area/build" --target alpha_tests)
  run(ctest "${CMAKE_CTEST_COMMAND}" --test-dir "${WORK_DIR}/area/build" -L alpha)
  if(NOT build_result EQUAL 0)
    fail("area: build failed:\n${build_output}")
  elseif(NOT ctest_result EQUAL 0 OR NOT ctest_output MATCHES "user/UserArea\\.runs \\.+ +Passed"
         OR NOT ctest_output MATCHES " Root\\.runs \\.+ +Passed"
         OR NOT ctest_output MATCHES " Pick\\.runs \\.+ +Passed")
    fail("area: both programs should have passed:\n${ctest_output}")
  endif()
endif()

# A test source in a directory no program takes.
write(stray_test ${library}
  "alpha/CMakeLists.txt=morvek_module()\\nmorvek_test(NAME user)"
  "alpha/tests/user/UserTest.cpp=int userTest() { return 1~ }"
  "alpha/tests/other/StrayTest.cpp=int strayTest() { return 1~ }"
  "alpha/tests/other/Stray.h=#pragma once")
write_root(stray_test alpha NONE)
expect_refused(stray_test "alpha/tests/other/StrayTest.cpp" "alpha/tests/other/Stray.h")

# A source under src/ of a directory that declares no module.
write(stray_source "alpha/CMakeLists.txt=# nothing" "alpha/src/Lonely.cpp=int lonely() { return 1~ }")
write_root(stray_source alpha NONE)
expect_refused(stray_source "alpha/src/Lonely.cpp")

# Two modules offering one public header path; private impl/ headers may share names.
write(same_header ${library}
  "alpha/CMakeLists.txt=morvek_module()" "alpha/src/impl/Private.h=#pragma once"
  "beta/CMakeLists.txt=morvek_module()" "beta/src/core/Core.h=#pragma once" "beta/src/impl/Private.h=#pragma once"
  "beta/src/Beta.cpp=int beta() { return 2~ }")
write_root(same_header "alpha beta" NONE)
expect_refused(same_header "\"core/Core.h\": alpha/src/core/Core.h and beta/src/core/Core.h")
string(FIND "${configure_output}" "impl/Private.h" at)
if(at GREATER_EQUAL 0)
  fail("same_header: impl/ headers were taken as public:\n${configure_output}")
endif()

# Two programs taking one directory.
write(same_tests ${library}
  "alpha/CMakeLists.txt=morvek_module()\\nmorvek_test(NAME user)\\nmorvek_test(NAME again SOURCES_DIR tests/user)"
  "alpha/tests/user/UserTest.cpp=int userTest() { return 1~ }")
write_root(same_tests alpha NONE)
expect_refused(same_tests "alpha/tests/user: alpha_user_tests and alpha_again_tests")

# The impl/ include check: a module's own private headers pass, reaching into another's does not,
# nor does a public header that would hand its private one to every includer.
function(check_includes project)
  run(check "${CMAKE_COMMAND}" "-DROOT=${WORK_DIR}/${project}" -P "${helpers}/CheckImplIncludes.cmake")
  set(check_result "${check_result}" PARENT_SCOPE)
  set(check_output "${check_output}" PARENT_SCOPE)
endfunction()
set(modules "a/CMakeLists.txt=" "a/src/impl/Secret.h=#pragma once" "b/CMakeLists.txt=" "b/src/impl/Own.h=#pragma once"
  "b/src/B.cpp=#include \"impl/Own.h\"" "b/src/impl/Own.cpp=#include \"Own.h\"\\n#include \"impl/Own.h\""
  "b/tests/BTest.cpp=#include \"impl/Own.h\"")
write(includes_ok ${modules})
check_includes(includes_ok)
if(NOT check_result EQUAL 0)
  fail("includes_ok: refused:\n${check_output}")
endif()
write(includes_bad ${modules}
  "b/src/Reach.cpp=#include \"Own.h\"\\n  #  include \"impl/Secret.h\""
  "b/tests/ReachTest.cpp=#include \"../../a/src/impl/Secret.h\""
  "a/src/Leak.h=#include \"impl/Secret.h\""
  "bench/x/x_bench.cpp=#include \"impl/Secret.h\"")
check_includes(includes_bad)
foreach(text IN ITEMS "b/src/Reach.cpp: \"impl/Secret.h\"" "b/tests/ReachTest.cpp: \"../../a/src/impl/Secret.h\""
                      "a/src/Leak.h: public header includes \"impl/Secret.h\"" "bench/x/x_bench.cpp: \"impl/Secret.h\"")
  string(FIND "${check_output}" "${text}" at)
  if(check_result EQUAL 0 OR at LESS 0)
    fail("includes_bad: no \"${text}\" in:\n${check_output}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n\n" text)
  message(FATAL_ERROR "${text}")
endif()
