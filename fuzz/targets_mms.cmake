rv8_add_fuzz(mms_import SOURCES fuzz_mms_import.cpp LIBS MMS)
rv8_add_fuzz(mms_accessor SOURCES fuzz_mms_accessor.cpp LIBS MMS)
