rv8_add_fuzz(comctrl_cnp SOURCES fuzz_comctrl_cnp.cpp LIBS comctrl)
rv8_add_fuzz(comctrl_esp SOURCES fuzz_comctrl_esp.cpp LIBS comctrl)
rv8_add_fuzz(comctrl_sync_decode SOURCES fuzz_comctrl_sync_decode.cpp LIBS comctrl)
rv8_add_fuzz(comctrl_comcmn SOURCES fuzz_comctrl_comcmn.cpp LIBS comcmn)
