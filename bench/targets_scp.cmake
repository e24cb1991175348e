rv8_add_bench(scp_bench SOURCES scp_bench.cpp LIBS SCP)
rv8_add_bench(scp_server_bench SOURCES scp_server_bench.cpp LIBS SCP)
