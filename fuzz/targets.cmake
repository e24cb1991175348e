# rv8_add_fuzz(<target> SOURCES fuzz_<target>.cpp LIBS <module>) per target.
rv8_add_fuzz(fsw_joinpath SOURCES fuzz_fsw_joinpath.cpp LIBS fsw)
