# Loading the shipped fonts for every character of the English and Russian texts, and wrapping a
# 1 KB text and texts of sizes doubling from 64 KB to 16 MB (the time a byte stays level
# when the wrap is linear). Run a Release build: build/release/benchmarks/fonts
if(TARGET zs_testsupport AND TARGET zs_render)
  zs_benchmark(fonts SOURCES ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp LIBS zs_render zs_testsupport)
  target_compile_definitions(fonts PRIVATE ZS_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
endif()
