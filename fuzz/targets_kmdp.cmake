rv8_add_fuzz(kmdp_packet SOURCES fuzz_kmdp_packet.cpp LIBS KMDP MeterPool)
