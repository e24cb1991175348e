rv8_add_bench(udkey_bench QT SOURCES udkey_bench.cpp LIBS gui_test_rig OrvaneUDKey OrvaneGUI MMS TMS rv8_descriptor_files)
