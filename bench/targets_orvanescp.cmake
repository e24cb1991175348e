rv8_add_bench(orvanescp_bench SOURCES orvanescp_bench.cpp LIBS OrvaneSCP)
