rv8_add_bench(meter_bench SOURCES meter_bench.cpp LIBS KMDP MeterPool)
