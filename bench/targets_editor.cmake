if(TARGET rv8_editor)
  rv8_add_bench(chnames_bench QT SOURCES chnames_bench.cpp LIBS rv8_editor MMS rv8_descriptor_files)
endif()
