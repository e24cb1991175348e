rv8_add_bench(recplay_bench SOURCES recplay_bench.cpp LIBS RecPlay)
