rv8_add_bench(orvanegui_view_bench QT SOURCES orvanegui_view_bench.cpp LIBS gui_test_rig OrvaneGUI MMS rv8_descriptor_files)
rv8_add_bench(orvanegui_bench QT SOURCES orvanegui_bench.cpp LIBS gui_test_rig OrvaneGUI MMS)
rv8_add_bench(orvanegui_filter_bench QT SOURCES orvanegui_filter_bench.cpp LIBS gui_test_rig OrvaneGUI)
rv8_add_bench(widgets_bench QT SOURCES widgets_bench.cpp LIBS gui_test_rig OrvaneGUI)
rv8_add_bench(confirm_bench QT SOURCES confirm_bench.cpp LIBS OrvaneGUI OrvaneMMS MMS rv8_descriptor_files)
rv8_add_bench(orvanegui_meter_bench QT SOURCES orvanegui_meter_bench.cpp LIBS gui_test_rig OrvaneGUI)
<<<<<<< HEAD
rv8_add_bench(eq_curves_bench QT SOURCES eq_curves_bench.cpp LIBS gui_test_rig OrvaneGUI MMS rv8_descriptor_files)
=======
rv8_add_bench(keyboard_bench QT SOURCES keyboard_bench.cpp LIBS gui_test_rig OrvaneGUI)
>>>>>>> main
