rv8_add_fuzz(mmsfunc_scene SOURCES fuzz_mmsfunc_scene.cpp LIBS MMSFunc rv8_descriptor_files)
rv8_add_fuzz(mmsfunc_scenebank SOURCES fuzz_mmsfunc_scenebank.cpp LIBS MMSFunc rv8_descriptor_files)
# Project files read, checked and fully loaded into data folders in the sandbox.
rv8_add_fuzz(mmsfunc_project SOURCES fuzz_mmsfunc_project.cpp LIBS MMSFunc rv8_descriptor_files)
rv8_add_fuzz(mmsfunc_selector SOURCES fuzz_mmsfunc_selector.cpp LIBS MMSFunc)
rv8_add_fuzz(mmsfunc_library SOURCES fuzz_mmsfunc_library.cpp LIBS MMSFunc rv8_descriptor_files)
rv8_add_fuzz(mmsfunc_codec SOURCES fuzz_mmsfunc_codec.cpp LIBS MMSFunc)
# User-account files in modes 1 to 3 over the installed descriptors.
rv8_add_fuzz(mmsfunc_useraccount SOURCES fuzz_mmsfunc_useraccount.cpp LIBS MMSFunc rv8_descriptor_files)
# The selective loader on mutated projects with random selectors.
rv8_add_fuzz(mmsfunc_selectiveload SOURCES fuzz_mmsfunc_selectiveload.cpp LIBS MMSFunc rv8_descriptor_files)
