rv8_add_fuzz(macbar_lines SOURCES fuzz_macbar_lines.cpp LIBS MacBarServer)
rv8_add_fuzz(macbar_files SOURCES fuzz_macbar_files.cpp LIBS MacBarServer)
