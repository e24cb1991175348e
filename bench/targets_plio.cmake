rv8_add_bench(plio_bench SOURCES plio_bench.cpp LIBS PLIO)
rv8_add_bench(panel_element_bench SOURCES panel_element_bench.cpp
  LIBS HUIEntity PLIOApps plio_subcpu_emulator ModelFramework devctrl MMS oswrap rv8_descriptor_files)
