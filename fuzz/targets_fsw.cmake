rv8_add_fuzz(fsw_joinpath SOURCES fuzz_fsw_joinpath.cpp LIBS fsw)
