rv8_add_bench(mmsexplorer_bench QT SOURCES mmsexplorer_bench.cpp
  LIBS MMSExplorer ModelFramework MMSFunc MMS devctrl oswrap rv8_descriptor_files)
