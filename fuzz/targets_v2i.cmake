rv8_add_fuzz(v2i_statistics_image SOURCES fuzz_v2i_statistics_image.cpp LIBS V2IServer)
rv8_add_fuzz(v2i_csv SOURCES fuzz_v2i_csv.cpp LIBS V2IServer)
rv8_add_fuzz(v2i_requests SOURCES fuzz_v2i_requests.cpp LIBS OrvaneV2I)
