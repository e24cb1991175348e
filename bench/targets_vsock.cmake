rv8_add_bench(socket_bench SOURCES socket_bench.cpp LIBS vsock)
