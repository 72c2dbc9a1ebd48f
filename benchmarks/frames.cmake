# Main-thread time of one frame of the application (its update and its draw submission to the
# recording graphics backend, so no GPU is measured), headless in a 1366 x 768 window on the
# shipped data: the main menu, the landscape groups screen with 100 found elements of the largest
# main episode, the reaction screen after one of that screen's reactions, Zozeride (the
# match-three screen) settled, a move started whenever its board is idle, and VuvurIzed (the
# falling-blocks screen) with every new piece dropped at once.
# Run a Release build: build/release/benchmarks/frames
if(TARGET zs_testsupport AND TARGET zs_app AND TARGET zs_title)
  zs_benchmark(frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/frames.cpp LIBS zs_title zs_app zs_testsupport)
  target_compile_definitions(frames PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
