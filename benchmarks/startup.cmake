# From the start of the program to its first frame and its first interactive frame (the main menu on
# screen, no switch waiting), on the shipped data without the splash's intended waits (split into
# the set-up, the load on the splash's thread and the load's main-thread steps), and with them. Run a Release build:
# build/release/benchmarks/startup
if(TARGET zs_testsupport AND TARGET zs_winapp)
  zs_benchmark(startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup.cpp LIBS zs_winapp zs_testsupport)
  target_compile_definitions(startup PRIVATE ZS_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
endif()
