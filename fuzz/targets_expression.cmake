rv8_add_fuzz(expression_text SOURCES fuzz_expression_text.cpp LIBS Expression FxAPI)
