rv8_add_bench(scp_bench SOURCES scp_bench.cpp LIBS SCP)
