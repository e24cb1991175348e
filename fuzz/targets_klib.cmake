rv8_add_fuzz(charcode_utf8 SOURCES fuzz_charcode_utf8.cpp LIBS klib)
rv8_add_fuzz(charcode_utf16 SOURCES fuzz_charcode_utf16.cpp LIBS klib)
rv8_add_fuzz(sjis_decode SOURCES fuzz_sjis_decode.cpp LIBS klib)
