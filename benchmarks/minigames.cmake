# The match-three board: the spawn pool's weights over 300 opened elements (every ordered pair
# looked up in the pair table), and a whole 6 x 7 board refilled from empty until every element
# has landed and settled, in 16 ms frames.
# Run a Release build: build/release/benchmarks/minigames
zs_benchmark(minigames SOURCES ${CMAKE_CURRENT_LIST_DIR}/minigames.cpp LIBS zs_minigames)
