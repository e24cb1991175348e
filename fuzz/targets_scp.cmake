rv8_add_fuzz(scp_decoder SOURCES fuzz_scp_decoder.cpp LIBS SCP)
rv8_add_fuzz(scp_elements SOURCES fuzz_scp_elements.cpp LIBS SCP)
rv8_add_fuzz(scp_dispatch SOURCES fuzz_scp_dispatch.cpp LIBS SCP)
rv8_add_fuzz(scp_client_lines SOURCES fuzz_scp_client_lines.cpp LIBS SCP)
