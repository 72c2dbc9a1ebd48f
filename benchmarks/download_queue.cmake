# Queuing downloads of pictures, 1,000 to 64,000 in a queue (sizes doubling): each new one is
# checked against those pending, so the time a download should stay level. Run a Release build:
# build/release/benchmarks/download_queue
if(TARGET zs_online AND TARGET zs_testsupport)
  zs_benchmark(download_queue SOURCES ${CMAKE_CURRENT_LIST_DIR}/download_queue.cpp LIBS zs_online zs_testsupport)
endif()
