rv8_add_bench(core_bench SOURCES core_bench.cpp LIBS OrvaneCore)
