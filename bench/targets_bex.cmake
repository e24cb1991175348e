rv8_add_bench(bex_bench SOURCES bex_bench.cpp LIBS OrvaneScpClientApps)
if(TARGET bex_bench)
  if(TARGET bex_device_simulator)
    # The manager's cases run the thread tests' console start-up and
    # simulated racks.
    target_link_libraries(bex_bench PRIVATE OrvaneBex OrvaneCore MMS bex_device_simulator rv8_descriptor_files
                          rv8_resource_files GTest::gtest)
    # The rig's assertions, as in the tests.
    target_compile_options(bex_bench PRIVATE -Wno-dangling-else)
  else()
    target_compile_definitions(bex_bench PRIVATE RV8_BEX_BENCH_NO_RIG)
  endif()
endif()
