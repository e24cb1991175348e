rv8_add_bench(expression_bench SOURCES expression_bench.cpp LIBS Expression FxAPI)
