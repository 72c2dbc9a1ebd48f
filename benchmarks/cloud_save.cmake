# A save folder of about 1 MB through the cloud's packing: zip, Base64, the Atom entry, and back.
zs_benchmark(cloud_save SOURCES ${CMAKE_CURRENT_LIST_DIR}/cloud_save.cpp LIBS zs_online)
