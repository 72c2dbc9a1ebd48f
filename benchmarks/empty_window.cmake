# An empty freeglut window, the baseline of benchmarks/window_frames.py's peak memory:
# build/release/benchmarks/empty_window
find_package(GLUT)
find_package(OpenGL)
if(GLUT_FOUND AND OPENGL_FOUND)
  add_executable(empty_window ${CMAKE_CURRENT_LIST_DIR}/empty_window.c)
  target_link_libraries(empty_window PRIVATE GLUT::GLUT OpenGL::GL)
endif()
