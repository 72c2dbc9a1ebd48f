# The landscape groups screen of the application, headless, on the largest shipped main episode with
# every element but its last found (all of them would finish the episode): a pane's page change (the frame that starts it, the search list built for
# it), the groups grid laid out with every group open, and the search list built over all elements.
# Run a Release build: build/release/benchmarks/landscape
if(TARGET zs_testsupport AND TARGET zs_app)
  zs_benchmark(landscape SOURCES ${CMAKE_CURRENT_LIST_DIR}/landscape.cpp LIBS zs_app zs_testsupport)
  target_compile_definitions(landscape PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
