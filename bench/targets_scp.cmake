rv8_add_bench(scp_bench SOURCES scp_bench.cpp LIBS SCP)
rv8_add_bench(scp_client_bench SOURCES scp_client_bench.cpp LIBS SCP)
rv8_add_bench(scp_server_bench SOURCES scp_server_bench.cpp LIBS SCPMMS)
if(TARGET scp_server_bench)
  target_compile_definitions(scp_server_bench PRIVATE
    SCPMMS_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/lib/SCPMMS/tests/fixtures")
endif()
