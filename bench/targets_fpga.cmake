# The FPGA recall pass and the FPGA thread's change walk over the build's
# installed descriptors.
rv8_add_bench(fpga_bench SOURCES fpga_bench.cpp LIBS OrvaneFpga DravFPGA MMS rv8_descriptor_files)
