# The record reads the build's Resources/SystemSetting.ini beside bench/.
rv8_add_bench(core_bench SOURCES core_bench.cpp LIBS OrvaneCore MMS rv8_resource_files rv8_descriptor_files)
# The change walk takes its parameters from the descriptors' path table.
if(TARGET core_bench)
  target_compile_definitions(core_bench PRIVATE
    RV8_DESCRIPTOR_TABLE="${CMAKE_SOURCE_DIR}/resources/Descriptor/paths.csv")
endif()
rv8_add_bench(link_events_bench SOURCES link_events_bench.cpp LIBS OrvaneCore)
# The scene fade over the build's installed descriptors.
rv8_add_bench(fade_bench SOURCES fade_bench.cpp LIBS OrvaneCore MMS rv8_descriptor_files)
