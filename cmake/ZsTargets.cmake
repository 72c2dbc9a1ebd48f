# Build helpers shared by every subsystem.

set(ZS_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
if(ZS_WERROR)
  list(APPEND ZS_WARNINGS -Werror)
endif()

add_library(zs_options INTERFACE)
target_compile_options(zs_options INTERFACE ${ZS_WARNINGS})
target_compile_definitions(zs_options INTERFACE ZS_VERSION="${PROJECT_VERSION}")
if(ZS_SANITIZE)
  target_compile_options(zs_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  # A sanitized test binary is a few hundred megabytes and the suite has dozens: position-dependent
  # links drop the dynamic relocations and compressed debug sections keep the build folder small.
  target_link_options(zs_options INTERFACE -fsanitize=address,undefined
                      $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>
                      -Wl,--compress-debug-sections=zlib)
endif()

# The sanitized build links dozens of test executables against the same libraries: as shared
# libraries each is linked once instead of into every executable. Release builds stay static.
option(ZS_SHARED_LIBS "Build the libraries of src/ as shared libraries" ${ZS_SANITIZE})
# The default linker spends most of a sanitized link writing and compressing debug sections; lld
# links the program in a sixth of its time and gold in under half, so a sanitized build takes the
# first of them the compiler accepts.
set(ZS_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: lld, else gold, in a sanitized build)")
set(ZS_LINKER_USED ${ZS_LINKER})
if(ZS_LINKER STREQUAL "" AND ZS_SANITIZE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld ZS_HAVE_LLD)
  check_linker_flag(CXX -fuse-ld=gold ZS_HAVE_GOLD)
  if(ZS_HAVE_LLD)
    set(ZS_LINKER_USED lld)
  elseif(ZS_HAVE_GOLD)
    set(ZS_LINKER_USED gold)
  endif()
endif()
if(ZS_LINKER_USED)
  target_link_options(zs_options INTERFACE -fuse-ld=${ZS_LINKER_USED})
endif()
if(ZS_FUZZ)
  # every library is instrumented for coverage; the fuzz targets add the fuzzer's main
  target_compile_options(zs_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(zs_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZS_TSAN)
  target_compile_options(zs_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zs_options INTERFACE -fsanitize=thread)
endif()

# zs_group(<target> <folder>...): one library (static, shared with ZS_SHARED_LIBS) for a group of
# source folders under src/.
# Each folder that has a CMakeLists.txt adds its sources with target_sources(<target> ...).
# The library exists once its first folder does.
function(zs_group target)
  set(found FALSE)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    return()
  endif()
  if(ZS_SHARED_LIBS)
    add_library(${target} SHARED)
  else()
    add_library(${target} STATIC)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC zs_options Threads::Threads)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# zs_folder_sources(<target>): adds every .cpp of the calling folder to the target, so that
# adding a file needs no edit of a shared list.
function(zs_folder_sources target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  target_sources(${target} PRIVATE ${sources})
endfunction()

# zs_test_suite(<name> [SOURCES ...] LIBS ...): the GoogleTest executables of one test folder;
# without SOURCES it takes every .cpp of the calling folder. Files are sorted by name:
#   *DisplayTest.cpp  tests that start an Xvfb (a program, a demo window or a window of the test
#                     process): <name>_window_tests, labelled "display", "long" and <name>; each
#                     counts as two processors, so a parallel ctest runs half as many at once;
#   *Test.cpp         unit tests, no window and no X server: <name>_tests, labelled "unit" and <name>;
#   any other .cpp    helpers, built into both.
# A folder of display tests only makes <name>_tests, labelled as display tests. Sets
# ZS_SUITE_TARGETS in the caller: the executables made, for definitions and dependencies.
function(zs_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(unit_sources)
  set(display_sources)
  set(helper_sources)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(file ${source} NAME)
    if(file MATCHES "DisplayTest\\.cpp$")
      list(APPEND display_sources ${source})
    elseif(file MATCHES "Test\\.cpp$")
      list(APPEND unit_sources ${source})
    else()
      list(APPEND helper_sources ${source})
    endif()
  endforeach()
  set(targets)
  if(unit_sources)
    zs_test_executable(${name}_tests "unit;${name}" 1 ${unit_sources} ${helper_sources} LIBS ${ARG_LIBS})
    list(APPEND targets ${name}_tests)
    set(display_target ${name}_window_tests)
  else()
    set(display_target ${name}_tests)
  endif()
  if(display_sources)
    zs_test_executable(${display_target} "display;long;${name}" 2 ${display_sources} ${helper_sources} LIBS ${ARG_LIBS})
    list(APPEND targets ${display_target})
  endif()
  set(ZS_SUITE_TARGETS ${targets} PARENT_SCOPE)
endfunction()

# zs_test_executable(<target> <labels> <processors> <sources>... LIBS ...): one discovered GoogleTest
# executable that starts in the source folder.
function(zs_test_executable target labels processors)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE zs_testsupport ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  set_property(GLOBAL APPEND PROPERTY ZS_TEST_EXECUTABLES ${target})
  zs_discover_tests(${target} "${labels}" ${processors})
endfunction()

# zs_discover_tests(<target> <labels> <processors>): the executable's tests, found when ctest runs,
# with their labels (a list) and the processors each counts as. The labels are set by a script of
# their own after the discovery: the discovery's PROPERTIES would split a list of labels.
function(zs_discover_tests target labels processors)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES PROCESSORS ${processors} ENVIRONMENT "ZS_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TEST_LIST ${target}_TESTS
    DISCOVERY_MODE PRE_TEST)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${script} "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# zs_share_test_pch(<header>...): precompiles the headers once for every group of executables of
# zs_test_executable that get the same compile definitions and options from their libraries (POCO
# defines _XOPEN_SOURCE and more, GIO's -pthread _REENTRANT: the headers would mean something
# else); the first executable of a group compiles them, the others reuse that. Called once every
# test target and its libraries exist.
function(zs_share_test_pch)
  set(headers)
  foreach(header IN LISTS ARGN)
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:<${header}>>")
  endforeach()
  get_property(targets GLOBAL PROPERTY ZS_TEST_EXECUTABLES)
  set(keys)
  foreach(target IN LISTS targets)
    get_target_property(todo ${target} LINK_LIBRARIES)
    set(seen)
    set(flags)
    while(todo)
      list(POP_FRONT todo item)
      # a $<LINK_ONLY:...> item gives no compile flags and is no target name; an imported target
      # of another folder is not visible here: POCO's and pkg-config's count by their names (their
      # flags may define macros), the others give include folders only
      if(item IN_LIST seen OR item MATCHES "^\\$<")
        continue()
      elseif(NOT TARGET "${item}")
        if(item MATCHES "^(Poco|PkgConfig)::")
          list(APPEND flags ${item})
        endif()
        continue()
      endif()
      list(APPEND seen ${item})
      foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_LINK_LIBRARIES)
        get_target_property(values ${item} ${property})
        if(values AND property STREQUAL "INTERFACE_LINK_LIBRARIES")
          list(APPEND todo ${values})
        elseif(values)
          list(APPEND flags ${values})
        endif()
      endforeach()
    endwhile()
    list(REMOVE_DUPLICATES flags)
    list(SORT flags)
    string(MD5 key "${flags}")
    if(DEFINED producer_${key})
      target_precompile_headers(${target} REUSE_FROM ${producer_${key}})
    else()
      set(producer_${key} ${target})
      target_precompile_headers(${target} PRIVATE ${headers})
    endif()
  endforeach()
endfunction()
