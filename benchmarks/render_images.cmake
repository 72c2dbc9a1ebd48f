# Images: the decode of a 2048 x 2048 PNG (what the loader thread does per picture), a cache hit of
# the image manager (lookup and release of an image already made), and a batch of 1,000 textured
# quads gathered and handed to the graphics backend in one call (the null backend: no GL cost).
# Run a Release build: build/release/benchmarks/render_images
if(TARGET zs_render AND TARGET zs_testsupport)
  zs_benchmark(render_images SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_images.cpp LIBS zs_render zs_testsupport)
endif()
