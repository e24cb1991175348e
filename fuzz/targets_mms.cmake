rv8_add_fuzz(mms_import SOURCES fuzz_mms_import.cpp LIBS MMS)
