rv8_add_bench(minilcd_bench SOURCES minilcd_bench.cpp LIBS MiniLcd)
rv8_add_bench(minilcd_text_bench SOURCES minilcd_text_bench.cpp LIBS MiniLcd)
rv8_add_bench(minilcd_model_bench SOURCES minilcd_model_bench.cpp LIBS MiniLcd)
