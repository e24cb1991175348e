rv8_add_fuzz(recplay_stream SOURCES fuzz_recplay_stream.cpp LIBS RecPlay)
rv8_add_fuzz(recplay_decode SOURCES fuzz_recplay_decode.cpp LIBS RecPlay)
rv8_add_fuzz(recplay_utf16 SOURCES fuzz_recplay_utf16.cpp LIBS RecPlay)
rv8_add_fuzz(recplay_receive SOURCES fuzz_recplay_receive.cpp LIBS RecPlay)
