# rv8_add_fuzz(<target> SOURCES fuzz_<target>.cpp LIBS <module>) per target.
rv8_add_fuzz(klib_number SOURCES fuzz_klib_number.cpp LIBS klib)
rv8_add_fuzz(klib_base64 SOURCES fuzz_klib_base64.cpp LIBS klib)
