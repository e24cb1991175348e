rv8_add_bench(tms_bench SOURCES tms_bench.cpp LIBS TMS)
