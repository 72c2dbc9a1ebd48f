# The GL draw-call counter that benchmarks/window_frames.py preloads into the program it measures
# (any build of it, so that two builds are counted alike).
add_library(zs_gl_calls SHARED ${CMAKE_CURRENT_LIST_DIR}/gl_calls.c)
target_link_libraries(zs_gl_calls PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(zs_gl_calls PROPERTIES C_VISIBILITY_PRESET default)
