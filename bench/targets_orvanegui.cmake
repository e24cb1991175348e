rv8_add_bench(orvanegui_bench QT SOURCES orvanegui_bench.cpp LIBS gui_test_rig OrvaneGUI MMS)
