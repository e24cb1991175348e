if(TARGET rv8_editor)
  rv8_add_bench(editor_sync_bench QT SOURCES editor_sync_bench.cpp LIBS rv8_editor comctrl rv8_descriptor_files)
  if(TARGET editor_sync_bench)
    # The test fixture of the "Sync" thread and the link tests' console.
    target_link_libraries(editor_sync_bench PRIVATE GTest::gtest)
    target_include_directories(editor_sync_bench PRIVATE ${PROJECT_SOURCE_DIR}/app/editor/tests)
    target_compile_definitions(editor_sync_bench PRIVATE RV8_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/lib/comctrl/Core/tests")
  endif()
endif()
