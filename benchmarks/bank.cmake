# The bank ("ShopMoney") of the application, headless, on the shipped data with a device that sells
# every product: a frame of the bank with its product tiles, and every tile's refresh at once (what
# "e_update_inapp_widget" costs when an offer starts or ends).
# Run a Release build: build/release/benchmarks/bank
if(TARGET zs_testsupport AND TARGET zs_app)
  zs_benchmark(bank SOURCES ${CMAKE_CURRENT_LIST_DIR}/bank.cpp LIBS zs_app zs_testsupport)
  target_compile_definitions(bank PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
