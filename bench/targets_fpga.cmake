# The FPGA recall pass over the build's installed descriptors.
rv8_add_bench(fpga_bench SOURCES fpga_bench.cpp LIBS DravFPGA MMS rv8_descriptor_files)
