# Applying a promotion reply of 200 promos: parsing, the saved copy, the picture checks and the
# clean-up, and the reloads of every operator. Run a Release build: build/release/benchmarks/promo_apply
if(TARGET zs_promo AND TARGET zs_testsupport)
  zs_benchmark(promo_apply SOURCES ${CMAKE_CURRENT_LIST_DIR}/promo_apply.cpp LIBS zs_promo zs_testsupport)
endif()
