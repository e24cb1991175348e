rv8_add_bench(mms_bench SOURCES mms_bench.cpp mms_field_bench.cpp LIBS MMS)
