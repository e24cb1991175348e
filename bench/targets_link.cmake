rv8_add_bench(link_bench SOURCES link_bench.cpp link_plugin_bench.cpp bus_link_bench.cpp cue_stack_bench.cpp one_knob_bench.cpp LIBS MMSFunc OrvaneMMS rv8_descriptor_files)
