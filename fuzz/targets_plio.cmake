rv8_add_fuzz(plio_stream SOURCES fuzz_plio_stream.cpp LIBS PLIO)
rv8_add_fuzz(plio_records SOURCES fuzz_plio_records.cpp LIBS PLIO)
rv8_add_fuzz(plio_app_input SOURCES fuzz_plio_app_input.cpp LIBS PLIOApps PLIOAppTouchPanel)
rv8_add_fuzz(plio_minilcd SOURCES fuzz_plio_minilcd.cpp LIBS PLIOApps)
# The frame display of the panel line's packet monitor.
rv8_add_fuzz(plio_packet_monitor SOURCES fuzz_plio_packet_monitor.cpp LIBS PLIO)
