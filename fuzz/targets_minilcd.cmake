rv8_add_fuzz(minilcd_bmp SOURCES fuzz_minilcd_bmp.cpp LIBS MiniLcd)
rv8_add_fuzz(minilcd_rle SOURCES fuzz_minilcd_rle.cpp LIBS MiniLcd)
