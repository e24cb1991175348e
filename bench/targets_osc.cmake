rv8_add_bench(osc_bench SOURCES osc_bench.cpp LIBS OscCore)
rv8_add_bench(remote_fanout_bench SOURCES remote_fanout_bench.cpp LIBS OscCore SCP vsock)
