# The puzzle's search (PuzzleSolver::analyse) on a generated puzzle of 300 filtered reactions and
# 30 start elements: a target 15 reactions away (found), and the same with ten reactions that
# branch off (the search runs out its budget of 2,999 expansions); and one frame of the shipped
# first puzzle's screen in both forms, headless.
# Run a Release build: build/release/benchmarks/puzzle
if(TARGET zs_testsupport AND TARGET zs_app)
  zs_benchmark(puzzle SOURCES ${CMAKE_CURRENT_LIST_DIR}/puzzle.cpp LIBS zs_app zs_testsupport)
  target_compile_definitions(puzzle PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
