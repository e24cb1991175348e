rv8_add_bench(zirazuzizev_bench QT SOURCES zirazuzizev_bench.cpp
  LIBS ZiraZuzIzev MMSExplorer ModelFramework MMSFunc MMS devctrl oswrap rv8_descriptor_files)
