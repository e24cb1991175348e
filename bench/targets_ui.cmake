rv8_add_bench(ui_bench QT SOURCES ui_bench.cpp LIBS gui_test_rig GUISystem)
rv8_add_bench(ui_draw_bench QT SOURCES ui_draw_bench.cpp LIBS gui_test_rig OrvaneGUI MMS rv8_descriptor_files)
rv8_add_bench(ui_widget_bench QT SOURCES ui_widget_bench.cpp LIBS gui_test_rig GUIWidget)
