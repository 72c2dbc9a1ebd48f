# Main-thread time of one frame (update and draw submission to the recording backend) of the
# landscape groups screen, settled, with the first main episode grown to 4,000 elements (the
# shipped ones and generated ones spread over its groups), all found but 50: what a frame costs
# where nothing moves and the game is large.
# Run a Release build: build/release/benchmarks/groups_screen
if(TARGET zs_testsupport AND TARGET zs_app AND TARGET zs_title)
  zs_benchmark(groups_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/groups_screen.cpp LIBS zs_title zs_app zs_testsupport)
  target_compile_definitions(groups_screen PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
