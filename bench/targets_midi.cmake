rv8_add_bench(midi_bench SOURCES midi_bench.cpp LIBS OrvaneMIDI MMS rv8_descriptor_files)
