# The fader calibration over any sequence of screen commands and board reports.
rv8_add_fuzz(fader_calib_sequence SOURCES fuzz_fader_calib_sequence.cpp LIBS OrvaneHUI rv8_descriptor_files)
