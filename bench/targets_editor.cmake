if(TARGET rv8_editor)
  rv8_add_bench(editor_bench QT SOURCES editor_bench.cpp LIBS rv8_editor gui_test_rig)
endif()
