rv8_add_fuzz(vsock_address SOURCES fuzz_vsock_address.cpp LIBS vsock)
