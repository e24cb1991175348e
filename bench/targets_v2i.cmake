rv8_add_bench(v2i_bench SOURCES v2i_bench.cpp LIBS OrvaneV2I V2IServer)
rv8_add_bench(v2i_server_bench SOURCES v2i_server_bench.cpp LIBS OrvaneV2I V2IServer)
