rv8_add_fuzz(ksdp_datagram SOURCES fuzz_ksdp_datagram.cpp LIBS KSDP)
rv8_add_fuzz(ksdp_exinfo SOURCES fuzz_ksdp_exinfo.cpp LIBS KSDP)
