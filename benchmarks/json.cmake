# Parse throughput and kept memory of JsonDocument against RapidJSON (Debian's rapidjson-dev, used
# here only) on the same documents, in place and as a tree. Run a Release build: build/release/benchmarks/json_parse
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
if(RAPIDJSON_INCLUDE_DIR)
  zs_benchmark(json_parse SOURCES ${CMAKE_CURRENT_LIST_DIR}/json_parse.cpp LIBS zs_core)
  target_include_directories(json_parse PRIVATE ${RAPIDJSON_INCLUDE_DIR})
  target_compile_definitions(json_parse PRIVATE ZS_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
else()
  message(WARNING "rapidjson-dev not installed: json_parse benchmark skipped")
endif()
