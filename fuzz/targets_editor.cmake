if(TARGET rv8_editor)
  rv8_add_fuzz(editor_startup SOURCES fuzz_editor_startup.cpp LIBS rv8_editor)
endif()
