rv8_add_bench(klib_bench SOURCES klib_bench.cpp LIBS klib ZLIB::ZLIB)
