rv8_add_bench(log_bench SOURCES log_bench.cpp LIBS dbgc)
