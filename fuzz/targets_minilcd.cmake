rv8_add_fuzz(minilcd_bmp SOURCES fuzz_minilcd_bmp.cpp LIBS MiniLcd)
rv8_add_fuzz(minilcd_rle SOURCES fuzz_minilcd_rle.cpp LIBS MiniLcd)
rv8_add_fuzz(minilcd_strdec SOURCES fuzz_minilcd_strdec.cpp LIBS MiniLcd)
rv8_add_fuzz(minilcd_text SOURCES fuzz_minilcd_text.cpp LIBS MiniLcd)
