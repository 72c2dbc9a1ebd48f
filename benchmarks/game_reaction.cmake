# One reaction of the game object (react with its flag and cache updates, without the save) on the
# largest shipped episode and on a generated one of 4,000 elements and 20,000 reactions, each in its
# fullest state (every element opened, every reaction made once); the generated one's reaction
# again with its save written through the desktop device, on the main thread and by the save
# worker (the main thread's time); and the building of the save text of those states.
# Run a Release build: build/release/benchmarks/game_reaction
if(TARGET zs_testsupport)
  zs_benchmark(game_reaction SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_reaction.cpp LIBS zs_app zs_game zs_testsupport)
  target_compile_definitions(game_reaction PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
