rv8_add_bench(bex_bench SOURCES bex_bench.cpp LIBS OrvaneScpClientApps)
