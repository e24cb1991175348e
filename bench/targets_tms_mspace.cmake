rv8_add_bench(mspace_bench SOURCES mspace_bench.cpp LIBS tms_mspace)
