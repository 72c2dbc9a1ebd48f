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
  target_link_options(zs_options INTERFACE -fsanitize=address,undefined)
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

# zs_group(<target> <folder>...): one static library for a group of source folders under src/.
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
  add_library(${target} STATIC)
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

# zs_test_suite(<name> [SOURCES ...] LIBS ...): one GoogleTest executable <name>_tests, labelled
# <name>; without SOURCES it takes every .cpp of the calling folder.
function(zs_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name}_tests ${ARG_SOURCES})
  target_link_libraries(${name}_tests PRIVATE zs_testsupport ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS ${name} ENVIRONMENT "ZS_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_MODE PRE_TEST)
endfunction()
