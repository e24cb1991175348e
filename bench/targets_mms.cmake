rv8_add_bench(mms_bench SOURCES mms_bench.cpp LIBS MMS)
