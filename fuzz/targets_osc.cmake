rv8_add_fuzz(osc_address SOURCES fuzz_osc_address.cpp LIBS OscCore)
rv8_add_fuzz(osc_packets SOURCES fuzz_osc_packets.cpp LIBS OscCore)
