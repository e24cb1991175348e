# The fader calibration over any sequence of screen commands and board reports.
rv8_add_fuzz(fader_calib_sequence SOURCES fuzz_fader_calib_sequence.cpp LIBS OrvaneHUI rv8_descriptor_files)
# The panel debug commands over any words, with test images around the image buffer's size.
rv8_add_fuzz(panel_debug_commands SOURCES fuzz_panel_debug_commands.cpp LIBS OrvaneHUI rv8_descriptor_files)
# "Iqcparam.ini" of the factory fader test as any bytes.
rv8_add_fuzz(iqc_settings SOURCES fuzz_iqc_settings.cpp LIBS OrvaneHUI)
