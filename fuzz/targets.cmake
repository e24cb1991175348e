# rv8_add_fuzz(<target> SOURCES fuzz_<target>.cpp LIBS <module>) per target.
