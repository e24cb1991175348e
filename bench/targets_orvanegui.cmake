rv8_add_bench(orvanegui_view_bench QT SOURCES orvanegui_view_bench.cpp LIBS gui_test_rig OrvaneGUI MMS rv8_descriptor_files)
rv8_add_bench(orvanegui_bench QT SOURCES orvanegui_bench.cpp LIBS gui_test_rig OrvaneGUI MMS)
rv8_add_bench(orvanegui_filter_bench QT SOURCES orvanegui_filter_bench.cpp LIBS gui_test_rig OrvaneGUI)
rv8_add_bench(widgets_bench QT SOURCES widgets_bench.cpp LIBS gui_test_rig OrvaneGUI)
