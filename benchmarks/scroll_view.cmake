# A scroll view of 1,000 items: one frame's update (glide, stacking untouched) and one draw, of which
# only the items in view reach the recording backend. Run a Release build: build/release/benchmarks/scroll_view
if(TARGET zs_ui)
  zs_benchmark(scroll_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/scroll_view.cpp LIBS zs_ui)
endif()
