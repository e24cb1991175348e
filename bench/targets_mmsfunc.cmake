# The field-cache cases read the installed "Mixing" descriptor.
rv8_add_bench(mmsfunc_bench SOURCES mmsfunc_bench.cpp LIBS MMSFunc rv8_descriptor_files)
# Scene store and recall over every field of the installed descriptors.
rv8_add_bench(scene_bench SOURCES scene_bench.cpp LIBS MMSFunc rv8_descriptor_files)
# The scene bank refresh reads the installed scene field descriptors.
rv8_add_bench(list_bench SOURCES list_bench.cpp LIBS MMSFunc rv8_descriptor_files)
# Project save, full load and info rewrite beside zlib on the same bytes.
rv8_add_bench(project_bench SOURCES project_bench.cpp LIBS MMSFunc rv8_descriptor_files ZLIB::ZLIB)
# Channel library recall and bank refresh over the installed descriptors.
rv8_add_bench(library_bench SOURCES library_bench.cpp LIBS MMSFunc rv8_descriptor_files)
