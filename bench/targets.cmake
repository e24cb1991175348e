# rv8_add_bench(<name> SOURCES <name>.cpp LIBS <module>) per program.
rv8_add_bench(klib_bench SOURCES klib_bench.cpp LIBS klib ZLIB::ZLIB)
