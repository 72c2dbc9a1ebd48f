# The falling-blocks board over the shipped "vuvurized" reactions: a landing resolved on a full
# 6 x 7 board of found elements (the pair lookup for every neighbour, the finds and their partner
# checks, the conversions and their animations), and the two lookups alone, by a scan of the records
# and through the board's index: every element's partners, and the pair of every two elements; the
# choice of the next element and the reachable pieces on a half-full board; the save and load of a
# full board (main thread, within a frame); and fb_sim's loop, whose items per second are pieces
# per second.
# Run a Release build: build/release/benchmarks/falling_blocks
if(TARGET zs_testsupport)
  zs_benchmark(falling_blocks SOURCES ${CMAKE_CURRENT_LIST_DIR}/falling_blocks.cpp LIBS zs_minigames zs_testsupport)
  target_compile_definitions(falling_blocks PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
