# Post-processing: one 1366 x 768 frame (a few hundred rectangles, then glFinish) drawn plainly,
# through one effect, and through three chained, in a GLUT window under an Xvfb the benchmark
# starts itself (Mesa's software renderer there: compare the rows, not the absolute times).
# Run a Release build: build/release/benchmarks/post_process
find_package(GLUT)
if(TARGET zs_render AND TARGET zs_testsupport AND GLUT_FOUND)
  zs_benchmark(post_process SOURCES ${CMAKE_CURRENT_LIST_DIR}/post_process.cpp LIBS zs_render zs_testsupport GLUT::GLUT)
  target_compile_definitions(post_process PRIVATE ZS_DATA_PARENT="${PROJECT_SOURCE_DIR}")
endif()
