rv8_add_bench(comctrl_bench SOURCES comctrl_bench.cpp LIBS comctrl TMS vsock rv8_descriptor_files)
if(TARGET comctrl_bench)
  # The link end of the tests: its owner thread and fixture descriptors.
  target_link_libraries(comctrl_bench PRIVATE GTest::gtest)
  target_compile_definitions(comctrl_bench PRIVATE RV8_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/lib/comctrl/Core/tests")
endif()
