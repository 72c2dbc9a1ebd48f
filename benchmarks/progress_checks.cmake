# What each reaction costs the progress records on a large state: a generated main episode of 500
# elements, all found, and 100 generated artifacts of three elements each over them. The
# achievement manager's handling of a discovery event (it snapshots the current game's found
# elements first), a full check by the title's rules with its save (dropped by the device), and the
# artifacts' availability walk with the notification that follows a reaction.
# Run a Release build: build/release/benchmarks/progress_checks
if(TARGET zs_testsupport AND TARGET zs_title)
  zs_benchmark(progress_checks SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_checks.cpp LIBS zs_title zs_testsupport)
  target_compile_definitions(progress_checks PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
