rv8_add_fuzz(core_settings SOURCES fuzz_core_settings.cpp LIBS OrvaneCore)
