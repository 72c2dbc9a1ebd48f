# Frame animation: building a 300-frame SWFAnim from its file, and playing it through one loop.
# Run a Release build: build/release/benchmarks/anim_swf
if(TARGET zs_ui AND TARGET zs_testsupport)
  zs_benchmark(anim_swf SOURCES ${CMAKE_CURRENT_LIST_DIR}/anim_swf.cpp LIBS zs_ui zs_testsupport)
endif()
