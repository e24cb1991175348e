# rv8_add_bench(<name> SOURCES <name>.cpp LIBS <module>) per program.
