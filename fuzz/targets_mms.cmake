rv8_add_fuzz(mms_import SOURCES fuzz_mms_import.cpp LIBS MMS)
rv8_add_fuzz(mms_descriptor SOURCES fuzz_mms_descriptor.cpp LIBS MMS)
rv8_add_fuzz(mms_dump SOURCES fuzz_mms_dump.cpp LIBS MMS)
