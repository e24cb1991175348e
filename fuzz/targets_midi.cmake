rv8_add_fuzz(midi_stream SOURCES fuzz_midi_stream.cpp LIBS OrvaneMIDI MMS rv8_descriptor_files)
rv8_add_fuzz(midi_cc_events SOURCES fuzz_midi_cc_events.cpp LIBS OrvaneMIDI MMS rv8_descriptor_files)
