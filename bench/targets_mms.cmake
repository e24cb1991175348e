rv8_add_bench(mms_bench SOURCES mms_bench.cpp mms_field_bench.cpp mms_descriptor_bench.cpp LIBS MMS EXPAT::EXPAT)
if(TARGET mms_bench)
  # Reads the descriptor files from where the build installs them.
  add_dependencies(mms_bench rv8_resources)
  target_compile_definitions(mms_bench PRIVATE RV8_DESCRIPTOR_DIR="${CMAKE_BINARY_DIR}/Resources/Descriptor")
endif()
