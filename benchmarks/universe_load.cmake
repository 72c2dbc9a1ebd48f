# The cross-promotion list of 50 pictures: loading it from the data file, handing records out
# (getBanner tests the cache folder for every web picture) and the cache tests of the downloads.
# Run a Release build: build/release/benchmarks/universe_load
if(TARGET zs_promo AND TARGET zs_testsupport)
  zs_benchmark(universe_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/universe_load.cpp LIBS zs_promo zs_testsupport)
endif()
