if(TARGET gui_test_rig)
  rv8_add_bench(panel_geq_bench QT SOURCES panel_geq_bench.cpp LIBS OrvaneHUI gui_test_rig rv8_descriptor_files)
endif()
