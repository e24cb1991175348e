if(TARGET gui_test_rig)
  rv8_add_bench(panel_strip_bench QT SOURCES panel_strip_bench.cpp LIBS OrvaneHUI gui_test_rig)
endif()
