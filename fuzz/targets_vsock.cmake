rv8_add_fuzz(vsock_address SOURCES fuzz_vsock_address.cpp LIBS vsock)
rv8_add_fuzz(vsock_peer_gate SOURCES fuzz_vsock_peer_gate.cpp LIBS vsock)
