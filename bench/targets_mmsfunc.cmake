rv8_add_bench(mmsfunc_bench SOURCES mmsfunc_bench.cpp LIBS MMSFunc)
