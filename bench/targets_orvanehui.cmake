rv8_add_bench(panel_bench SOURCES panel_bench.cpp LIBS OrvaneHUI util)
