# A screen of 100 element icons drawn from the shipped art, a tenth of them ghosts, whose pictures
# are rebuilt every frame. Run a Release build: build/release/benchmarks/element_icons
if(TARGET zs_screens)
  zs_benchmark(element_icons SOURCES ${CMAKE_CURRENT_LIST_DIR}/element_icons.cpp LIBS zs_screens zs_testsupport)
endif()
