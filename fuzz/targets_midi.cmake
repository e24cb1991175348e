rv8_add_fuzz(midi_stream SOURCES fuzz_midi_stream.cpp LIBS OrvaneMIDI)
