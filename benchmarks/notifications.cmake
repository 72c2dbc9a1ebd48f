# The notification log on a long history: 500 records saved (the whole file, as every add does)
# and loaded back, with layout keys of the shipped layouts dictionary; and 1000 lookups in the
# dictionary each way, which is read once and kept.
# Run a Release build: build/release/benchmarks/notifications
if(TARGET zs_testsupport AND TARGET zs_promo)
  zs_benchmark(notifications SOURCES ${CMAKE_CURRENT_LIST_DIR}/notifications.cpp LIBS zs_promo zs_testsupport)
  target_compile_definitions(notifications PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
