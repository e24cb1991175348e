rv8_add_bench(plio_bench SOURCES plio_bench.cpp LIBS PLIO)
