rv8_add_bench(log_bench SOURCES log_bench.cpp LIBS dbgc)
rv8_add_bench(dbgc_bench QT SOURCES dbgc_bench.cpp LIBS dbgc_console)
