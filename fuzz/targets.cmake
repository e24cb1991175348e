# rv8_add_fuzz(<target> SOURCES fuzz_<target>.cpp LIBS <module>) per target.
rv8_add_fuzz(klib_filetag SOURCES fuzz_klib_filetag.cpp LIBS klib)
