# Helpers that keep every module's CMakeLists a few lines long.
#
#   morvek_module([DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#       A library named after the module's directory from every source under src/, sub-directories
#       included. src/ is the public include root, so a header in a sub-directory is included as
#       "core/Name.h"; headers under src/impl/ are included as "impl/Name.h" and belong to the
#       module alone.
#   morvek_test([DEPS <targets>...] [MAIN core|none])
#       The module's test program <module>_tests from every source under tests/, registered with ctest.
#   morvek_executable(<name> SOURCES <files>... [DEPS <targets>...])
#   morvek_benchmark(<name> SOURCES <files>... [DEPS <targets>...])

# Log lines carry the function name and source line, which Qt drops outside Debug builds without this.
add_compile_definitions(QT_MESSAGELOGCONTEXT)
# Crash reports name functions through dladdr, which needs the programs' own symbols exported.
set(CMAKE_ENABLE_EXPORTS ON)

add_compile_options(-Wall -Wextra)

if(MORVEK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

function(_morvek_module_name out)
  get_filename_component(name "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(morvek_module)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  _morvek_module_name(name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.h")
  file(GLOB resources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.qrc")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers} ${resources})
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE Qt6::Core ${ARG_DEPS})
  endif()
endfunction()

function(morvek_test)
  if(NOT MORVEK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAIN" "DEPS" ${ARGN})
  _morvek_module_name(name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
  file(GLOB resources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.qrc")
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources} ${resources})
  target_include_directories(${name}_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  set(main morvek_test_main)
  if(ARG_MAIN STREQUAL "none")
    set(main)
  endif()
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} morvek_test_support ${main} GTest::gmock)
  gtest_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT 300 LABELS ${name})
endfunction()

function(morvek_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()

function(morvek_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
