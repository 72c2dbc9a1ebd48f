# The goods shop: one frame (every item's state refresh, the mana tag, the flights) and one draw of
# a shop of 30 items in its scroll view, into the recording backend; the frame again with 1,600 items. Run a Release build:
# build/release/benchmarks/shop
if(TARGET zs_testsupport AND TARGET zs_shop)
  zs_benchmark(shop SOURCES ${CMAKE_CURRENT_LIST_DIR}/shop.cpp LIBS zs_shop zs_testsupport)
endif()
