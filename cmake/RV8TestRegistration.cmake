# The registration of a GoogleTest program's cases with CTest: as batches of
# consecutive cases, each batch one process (RV8TestBatches.cmake lists the
# program when CTest starts). Included by RV8.cmake and by the small project
# in cmake/tests that checks the registration itself.

set(RV8_TEST_BATCH 16 CACHE STRING "Consecutive cases a test program runs per process (1: one process per case)")
set(RV8_TEST_BATCHES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/RV8TestBatches.cmake)

# rv8_add_test_batches(<target> <batch> <label> <timeout> <env>
#                      [LAUNCHER <command...>] [SUITE_LABELS <regex> <label>...])
# registers the program's cases as batches when CTest starts, listing them
# again whenever the program is newer than the list. <env> is empty or
# "ENVIRONMENT" and the variables. LAUNCHER runs each batch's command (an X
# server of its own); a suite whose name matches a SUITE_LABELS regex takes
# that label instead of <label> (the first match).
function(rv8_add_test_batches name batch label timeout env)
  cmake_parse_arguments(ARG "" "" "LAUNCHER;SUITE_LABELS" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set(environment "")
  if(env)
    list(SUBLIST env 1 -1 environment)
  endif()
  file(GENERATE OUTPUT "${base}_batches_include.cmake" CONTENT
"if(EXISTS [==[$<TARGET_FILE:${name}>]==])
  if(NOT EXISTS [==[${base}_batches.cmake]==] OR
     NOT [==[${base}_batches.cmake]==] IS_NEWER_THAN [==[$<TARGET_FILE:${name}>]==] OR
     NOT [==[${base}_batches.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT [==[${base}_batches.cmake]==] IS_NEWER_THAN [==[${RV8_TEST_BATCHES_SCRIPT}]==])
    set(EXE [==[$<TARGET_FILE:${name}>]==])
    set(WD [==[${CMAKE_CURRENT_BINARY_DIR}]==])
    set(PROGRAM [==[${name}]==])
    set(BATCH ${batch})
    set(LABELS [==[${label}]==])
    set(TIMEOUT ${timeout})
    set(ENV [==[${environment}]==])
    set(LAUNCHER [==[${ARG_LAUNCHER}]==])
    set(SUITE_LABELS [==[${ARG_SUITE_LABELS}]==])
    set(OUT [==[${base}_batches.cmake]==])
    include([==[${RV8_TEST_BATCHES_SCRIPT}]==])
  endif()
  include([==[${base}_batches.cmake]==])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_batches_include.cmake")
endfunction()
