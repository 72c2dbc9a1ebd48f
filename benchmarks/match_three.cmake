# The shipped match-three game ("zozeride") headless: the search for possible moves over its
# settled 6 x 7 board, and m3_sim's loop (a possible move through tryMove, then 16 ms frames until
# the board is idle), whose items per second are moves per second. The Zozeride screen's frame is
# in frames (headless) and window_frames.py (under Xvfb).
# Run a Release build: build/release/benchmarks/match_three
if(TARGET zs_testsupport)
  zs_benchmark(match_three SOURCES ${CMAKE_CURRENT_LIST_DIR}/match_three.cpp LIBS zs_minigames zs_testsupport)
  target_compile_definitions(match_three PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
