# mms_descriptor_bench reads the descriptor files where the build copies them.
rv8_add_bench(mms_bench SOURCES mms_bench.cpp mms_field_bench.cpp mms_descriptor_bench.cpp mms_link_bench.cpp
  LIBS MMS EXPAT::EXPAT rv8_descriptor_files)
