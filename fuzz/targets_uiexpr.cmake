rv8_add_fuzz(uiexpr_text SOURCES fuzz_uiexpr_text.cpp LIBS UIExpressions)
