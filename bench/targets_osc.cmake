rv8_add_bench(osc_bench SOURCES osc_bench.cpp LIBS OscCore)
