# Widget trees: cold and warm loading of a 1,000-widget layout (parsed from text, or served from the
# document cache), one update and draw of a 2,000-widget tree into the recording backend, and a
# press routed through 20 nested levels. Run a Release build: build/release/benchmarks/widgets
if(TARGET zs_testsupport AND TARGET zs_ui)
  zs_benchmark(widgets SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets.cpp LIBS zs_ui zs_testsupport)
endif()
