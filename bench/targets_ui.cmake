rv8_add_bench(ui_bench QT SOURCES ui_bench.cpp LIBS gui_test_rig GUISystem)
