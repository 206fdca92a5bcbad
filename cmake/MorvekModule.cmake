# Helpers that keep every module's CMakeLists a few lines long.
#
#   morvek_add_modules(<module dirs>...)
#       Adds each directory that has a CMakeLists.txt, then checks it: configuration stops with an
#       error naming every .cpp or .h under the module's src/ or tests/ that no target takes.
#   morvek_module([DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#       A library named after the module's directory from every source under src/, sub-directories
#       included. src/ is the include root: "Name.h", "area/Name.h". Headers under src/impl/ are
#       included as "impl/Name.h" and belong to the module alone (cmake/CheckImplIncludes.cmake);
#       every other header path may be offered by one module only.
#   morvek_test([NAME <area>] [SOURCES_DIR <dir>] [DEPS <targets>...] [MAIN core|widgets|none])
#       A test program registered with ctest, labelled with the module. MAIN core (the default)
#       runs the tests under a QCoreApplication, widgets under a QApplication on the offscreen
#       platform, none leaves main to the program. Without NAME it is
#       <module>_tests and takes tests/; with NAME it is <module>_<area>_tests, takes SOURCES_DIR
#       (default tests/<area>) and its tests are named "<area>/Suite.test" (ctest -R '^<area>/').
#       A program takes every source under its directory except those under another program's
#       directory, so each test source is in exactly one program; a header that no program's
#       directory holds but that sits above some of them is a helper shared by those programs.
#       Includes resolve against src/ and tests/. The target <module>_tests builds every program
#       of the module.
#   morvek_executable(<name> SOURCES <files>... [DEPS <targets>...])
#   morvek_benchmark(<name> SOURCES <files>... [DEPS <targets>...] [MAIN none])
#       Linked with bench/support (QuietMessages, runBenchmarks) and its main, unless MAIN none.
#       With MORVEK_LINK_BENCHMARKS off its sources are compiled but it is not linked.
#   morvek_precompiled_headers()
#       Once, after Qt and GoogleTest are found: the common headers compiled once for the whole
#       build. Modules, test programs and benchmarks use them from then on.
#   morvek_use_precompiled_headers(core|test <targets>...)
#       The same for targets made without these helpers; test for those that link GoogleTest.
#
# Modules and test programs compile their sources in batches (one unit including several .cpp
# files) unless MORVEK_UNITY_BUILD is off; turn it off to compile and check one file alone.

# Log lines carry the function name and source line, which Qt drops outside Debug builds without this.
add_compile_definitions(QT_MESSAGELOGCONTEXT)
# Crash reports name functions through dladdr, which needs the programs' own symbols exported.
set(CMAKE_ENABLE_EXPORTS ON)

add_compile_options(-Wall -Wextra)

option(MORVEK_UNITY_BUILD "Compile each module's and test program's sources in batches" ON)
set(MORVEK_UNITY_BATCH_SIZE 16 CACHE STRING "Most .cpp files in one batch of a unity build")
option(MORVEK_PRECOMPILE_HEADERS "Compile the common standard, Qt and GoogleTest headers once" ON)
option(MORVEK_LINK_BENCHMARKS "Link the benchmark programs (off: only compile their sources)" ON)
option(MORVEK_GOLD_LINKER "Link with gold, which links the large Debug programs much faster than ld" ON)

if(MORVEK_GOLD_LINKER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold MORVEK_HAVE_GOLD)
  if(MORVEK_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

if(MORVEK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# What most units include. Parsing these is a large part of each unit's compile, and a unit that
# includes only a few of them still pays well under a second to load the precompiled form.
set(MORVEK_PRECOMPILED_HEADERS
  <algorithm> <atomic> <functional> <limits> <memory> <optional> <utility> <vector>
  <QByteArray> <QCoreApplication> <QCryptographicHash> <QDateTime> <QDebug> <QDir>
  <QElapsedTimer> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList>
  <QMap> <QObject> <QPointer> <QProcess> <QRegularExpression> <QSet> <QSharedData>
  <QSharedDataPointer> <QString> <QStringList> <QTemporaryDir> <QThread> <QTimer> <QtGlobal>)
set(MORVEK_PRECOMPILED_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Two owners of precompiled headers, one per set of compile definitions that the headers read
# (GoogleTest's own); every other target reuses one of them, as all share the same flags.
function(morvek_precompiled_headers)
  # The fuzz build's clang is left to parse every header itself.
  if(NOT MORVEK_PRECOMPILE_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(anchor "${CMAKE_BINARY_DIR}/precompiled_headers/anchor.cpp")
  file(CONFIGURE OUTPUT "${anchor}" CONTENT "// Generated: the unit that owns the precompiled headers.\n")
  add_library(morvek_pch_core OBJECT "${anchor}")
  target_link_libraries(morvek_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(morvek_pch_core PRIVATE ${MORVEK_PRECOMPILED_HEADERS})
  set(owners morvek_pch_core)
  if(TARGET GTest::gmock)
    add_library(morvek_pch_test OBJECT "${anchor}")
    target_link_libraries(morvek_pch_test PRIVATE Qt6::Core GTest::gmock)
    target_precompile_headers(morvek_pch_test PRIVATE
      ${MORVEK_PRECOMPILED_HEADERS} ${MORVEK_PRECOMPILED_TEST_HEADERS})
    list(APPEND owners morvek_pch_test)
  endif()
  set_target_properties(${owners} PROPERTIES AUTOMOC OFF AUTORCC OFF)
endfunction()

function(morvek_use_precompiled_headers kind)
  if(NOT TARGET morvek_pch_${kind})
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM morvek_pch_${kind})
    # Most targets' moc unit is empty or small; loading the headers would cost it more than it saves.
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
endfunction()

function(_morvek_module_name out)
  get_filename_component(name "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(_morvek_relative out path)
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${path}")
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

# Records that <root> offers its public headers (all but impl/) under their paths relative to it.
# Two include roots offering one path would let the include order pick a header silently.
function(morvek_offer_headers root)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*.h")
  set(clashes)
  foreach(header IN LISTS headers)
    if(header MATCHES "^impl/")
      continue()
    endif()
    get_property(owner GLOBAL PROPERTY "MORVEK_PUBLIC_HEADER:${header}")
    if(owner AND NOT owner STREQUAL root)
      _morvek_relative(first "${owner}/${header}")
      _morvek_relative(second "${root}/${header}")
      list(APPEND clashes "  \"${header}\": ${first} and ${second}")
    else()
      set_property(GLOBAL PROPERTY "MORVEK_PUBLIC_HEADER:${header}" "${root}")
    endif()
  endforeach()
  if(clashes)
    list(JOIN clashes "\n" text)
    message(FATAL_ERROR "Two modules offer the same public header path:\n${text}")
  endif()
endfunction()

# Compiles <sources> of <target> as batches: generated units that include up to
# MORVEK_UNITY_BATCH_SIZE of them each, and the files themselves become headers of the target.
# The units include by a path relative to themselves, so their text and the paths the compiler
# sees are the same in every clone (the shared ccache keeps hitting). A file-scope using-directive
# or using-declaration would reach every later file of its unit, so only files with the same such
# lines share a unit (they are read at configure time: re-run cmake after changing them). A file
# that cannot share a unit is marked with "// morvek: own unit" and compiled alone.
function(_morvek_unity target)
  if(NOT MORVEK_UNITY_BUILD)
    return()
  endif()
  set(sources ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(SORT sources)
  set(keys)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^(using [^=(]*;|// morvek: own unit)")
    if(lines MATCHES "// morvek: own unit")
      continue()
    endif()
    list(SORT lines)
    string(SHA1 key "${lines}")
    if(NOT key IN_LIST keys)
      list(APPEND keys ${key})
      set(group_${key})
    endif()
    list(APPEND group_${key} "${source}")
  endforeach()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
  set(units)
  set(index 0)
  foreach(key IN LISTS keys)
    list(LENGTH group_${key} count)
    if(count LESS 2)
      continue()
    endif()
    # Batches of even size: 17 files make units of 8 and 9 rather than 16 and 1.
    math(EXPR batches "(${count} + ${MORVEK_UNITY_BATCH_SIZE} - 1) / ${MORVEK_UNITY_BATCH_SIZE}")
    math(EXPR last "${batches} - 1")
    foreach(batch RANGE ${last})
      math(EXPR begin "${batch} * ${count} / ${batches}")
      math(EXPR end "(${batch} + 1) * ${count} / ${batches}")
      math(EXPR length "${end} - ${begin}")
      if(length LESS 2)
        continue()
      endif()
      list(SUBLIST group_${key} ${begin} ${length} batch_sources)
      set(content "// Generated: a batch of ${target}'s sources compiled as one unit.\n")
      foreach(source IN LISTS batch_sources)
        file(RELATIVE_PATH relative "${dir}" "${source}")
        string(APPEND content "#include \"${relative}\"\n")
      endforeach()
      set(unit "${dir}/unity_${index}.cpp")
      file(CONFIGURE OUTPUT "${unit}" CONTENT "${content}" @ONLY)
      list(APPEND units "${unit}")
      set_source_files_properties(${batch_sources} PROPERTIES HEADER_FILE_ONLY ON)
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  if(units)
    target_sources(${target} PRIVATE ${units})
    source_group("Unity" FILES ${units})
  endif()
endfunction()

function(morvek_module)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  _morvek_module_name(name)
  set(root "${CMAKE_CURRENT_SOURCE_DIR}/src")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${root}/*.h")
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS "${root}/*.qrc")
  morvek_offer_headers("${root}")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers} ${resources})
    _morvek_unity(${name} ${sources})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    morvek_use_precompiled_headers(core ${name})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE Qt6::Core ${ARG_DEPS})
  endif()
endfunction()

function(morvek_test)
  cmake_parse_arguments(ARG "" "NAME;SOURCES_DIR;MAIN" "DEPS" ${ARGN})
  _morvek_module_name(module)
  if(ARG_NAME)
    set(program ${module}_${ARG_NAME}_tests)
    set(dir tests/${ARG_NAME})
  else()
    set(program ${module}_tests)
    set(dir tests)
  endif()
  if(ARG_SOURCES_DIR)
    set(dir "${ARG_SOURCES_DIR}")
  endif()
  get_filename_component(dir "${dir}" ABSOLUTE)
  get_directory_property(programs MORVEK_TEST_PROGRAMS)
  foreach(other IN LISTS programs)
    get_directory_property(other_dir MORVEK_TEST_DIR_${other})
    if(other STREQUAL program OR other_dir STREQUAL dir)
      _morvek_relative(shown "${dir}")
      message(FATAL_ERROR "Two test programs take one directory:\n  ${shown}: ${other} and ${program}")
    endif()
  endforeach()
  if(NOT programs)
    cmake_language(DEFER CALL _morvek_assign_test_sources)
  endif()
  set_property(DIRECTORY APPEND PROPERTY MORVEK_TEST_PROGRAMS ${program})
  set_property(DIRECTORY PROPERTY MORVEK_TEST_DIR_${program} "${dir}")
  if(NOT MORVEK_BUILD_TESTS)
    return()
  endif()
  # Sources follow once the module has declared all its programs (_morvek_assign_test_sources).
  add_executable(${program})
  target_include_directories(${program} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  set(main morvek_test_main)
  if(ARG_MAIN STREQUAL "none")
    set(main)
  elseif(ARG_MAIN STREQUAL "widgets")
    set(main morvek_test_widgets_main)
  endif()
  target_link_libraries(${program} PRIVATE ${module} ${ARG_DEPS} morvek_test_support ${main} GTest::gmock)
  morvek_use_precompiled_headers(test ${program})
  set(prefix)
  if(ARG_NAME)
    set(prefix "${ARG_NAME}/")
  endif()
  gtest_discover_tests(${program}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${prefix}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT 300 LABELS ${module})
endfunction()

# Runs at the end of a module's CMakeLists: gives each test program the sources under its directory
# that no program with a deeper directory takes.
function(_morvek_assign_test_sources)
  _morvek_module_name(module)
  get_directory_property(programs MORVEK_TEST_PROGRAMS)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h"
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.qrc")
  foreach(program IN LISTS programs)
    set(sources_${program})
  endforeach()
  set(claimed)
  foreach(file IN LISTS files)
    set(owner)
    set(owner_length 0)
    set(below)
    foreach(program IN LISTS programs)
      get_directory_property(dir MORVEK_TEST_DIR_${program})
      string(LENGTH "${dir}/" length)
      string(FIND "${file}" "${dir}/" at)
      get_filename_component(file_dir "${file}" DIRECTORY)
      string(FIND "${dir}/" "${file_dir}/" above)
      if(at EQUAL 0 AND length GREATER owner_length)
        set(owner ${program})
        set(owner_length ${length})
      elseif(above EQUAL 0 AND file MATCHES "\\.h$")
        list(APPEND below ${program})
      endif()
    endforeach()
    if(owner)
      list(APPEND sources_${owner} "${file}")
      list(APPEND claimed "${file}")
    elseif(below)
      foreach(program IN LISTS below)
        list(APPEND sources_${program} "${file}")
      endforeach()
      list(APPEND claimed "${file}")
    endif()
  endforeach()
  set_property(DIRECTORY PROPERTY MORVEK_TEST_SOURCES ${claimed})
  if(NOT MORVEK_BUILD_TESTS)
    return()
  endif()
  foreach(program IN LISTS programs)
    set(compiled ${sources_${program}})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(NOT compiled)
      get_directory_property(dir MORVEK_TEST_DIR_${program})
      _morvek_relative(shown "${dir}")
      message(FATAL_ERROR "Test program ${program} has no .cpp under ${shown}")
    endif()
    target_sources(${program} PRIVATE ${sources_${program}})
    _morvek_unity(${program} ${sources_${program}})
  endforeach()
  if(NOT TARGET ${module}_tests)
    add_custom_target(${module}_tests)
  endif()
  foreach(program IN LISTS programs)
    if(NOT program STREQUAL "${module}_tests")
      add_dependencies(${module}_tests ${program})
    endif()
  endforeach()
endfunction()

# Stops configuration naming every .cpp and .h under <dir>/src and <dir>/tests that no target of
# that directory takes; such a file would silently never be compiled or run.
function(_morvek_check_claimed dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    "${dir}/src/*.cpp" "${dir}/src/*.h" "${dir}/tests/*.cpp" "${dir}/tests/*.h")
  if(NOT files)
    return()
  endif()
  get_property(claimed DIRECTORY "${dir}" PROPERTY MORVEK_TEST_SOURCES)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${target_dir}")
      list(APPEND claimed "${source}")
    endforeach()
  endforeach()
  set(strays)
  foreach(file IN LISTS files)
    if(NOT file IN_LIST claimed)
      _morvek_relative(shown "${file}")
      list(APPEND strays "  ${shown}")
    endif()
  endforeach()
  if(strays)
    list(JOIN strays "\n" text)
    message(FATAL_ERROR "No target takes these sources (a test program, or morvek_module, must):\n${text}")
  endif()
endfunction()

function(morvek_add_modules)
  foreach(module IN LISTS ARGN)
    get_filename_component(dir "${module}" ABSOLUTE)
    if(EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory("${dir}")
      _morvek_check_claimed("${dir}")
    endif()
  endforeach()
endfunction()

function(morvek_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()

function(morvek_benchmark target)
  cmake_parse_arguments(ARG "" "MAIN" "SOURCES;DEPS" ${ARGN})
  if(MORVEK_LINK_BENCHMARKS)
    add_executable(${target} ${ARG_SOURCES})
  else()
    # Still compiled with every flag of the build, so a change that breaks a benchmark shows.
    add_library(${target} OBJECT ${ARG_SOURCES})
  endif()
  set(main morvek_bench_main)
  if(ARG_MAIN STREQUAL "none")
    set(main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} morvek_bench_support ${main})
  morvek_use_precompiled_headers(core ${target})
endfunction()
