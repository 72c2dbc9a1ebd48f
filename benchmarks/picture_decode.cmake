# The decode of the shipped pictures (the 1366x768 folder) by the kit's image against plain libpng
# on the same files. Run a Release build: build/release/benchmarks/picture_decode
pkg_check_modules(BENCH_PNG IMPORTED_TARGET libpng)
if(BENCH_PNG_FOUND AND TARGET zs_kit)
  zs_benchmark(picture_decode SOURCES ${CMAKE_CURRENT_LIST_DIR}/picture_decode.cpp LIBS zs_kit PkgConfig::BENCH_PNG)
  target_compile_definitions(picture_decode PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
