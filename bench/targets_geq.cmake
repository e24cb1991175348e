rv8_add_bench(geq_bench QT SOURCES geq_bench.cpp LIBS gui_test_rig OrvaneGUI MMS rv8_descriptor_files)
