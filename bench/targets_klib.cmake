# The codecs' baselines: zlib's crc32, libcrypto's MD5 (libssl-dev, for the
# benchmarks only) and Qt's Base64.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
rv8_add_bench(klib_bench SOURCES klib_bench.cpp LIBS klib ZLIB::ZLIB OpenSSL::Crypto Qt5::Core)
