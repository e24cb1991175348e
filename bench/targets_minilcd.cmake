rv8_add_bench(minilcd_bench SOURCES minilcd_bench.cpp LIBS MiniLcd)
