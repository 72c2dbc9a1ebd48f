# Particles: one frame of the simulation with 1,000 and 10,000 living particles, with and without a
# collision polyline, and a copy of a cached effect against a parse of its file.
# Run a Release build: build/release/benchmarks/particles
if(TARGET zs_render)
  zs_benchmark(particles SOURCES ${CMAKE_CURRENT_LIST_DIR}/particles.cpp LIBS zs_render)
  target_compile_definitions(particles PRIVATE ZS_EFFECT_FILE="${PROJECT_SOURCE_DIR}/data/resolution/1024x768/particles/new_element.ps")
endif()
