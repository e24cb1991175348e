rv8_add_bench(link_bench SOURCES link_bench.cpp LIBS MMSFunc rv8_descriptor_files)
