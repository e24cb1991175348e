rv8_add_bench(container_bench SOURCES container_bench.cpp LIBS FileCache ZLIB::ZLIB)
