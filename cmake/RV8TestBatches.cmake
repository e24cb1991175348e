# Run by CTest before it runs anything (a directory's TEST_INCLUDE_FILES):
# lists a GoogleTest program's cases and registers them as batches, each a
# run of up to BATCH consecutive cases of one test suite in one process.
#
# A Qt test program pays about a second per process for the application, the
# fonts and the placeholder images before its first case under the
# sanitizers, more than most of its cases take; a batch pays it once. Cases
# of one suite share one fixture, so a batch never mixes suites. A batch is
# named after its program and suite ("orvanegui_tests:TableTest", or
# "...:GUIRootTest/2" for the second batch of a larger suite); one case alone
# runs as `PROGRAM --gtest_filter=Suite.Case`.
#
# Arguments (set by the include file rv8_add_gtest writes): EXE, WD, PROGRAM,
# BATCH, LABELS, TIMEOUT (per case), ENV (a list), OUT (the file to write).

function(rv8_write_test_batches)
  execute_process(COMMAND "${EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${WD}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE rc
    TIMEOUT 120)
  if(NOT rc EQUAL 0)
    # A program that cannot list its cases shows as one failing test.
    string(REPLACE "\n" " " listing_errors "${listing_errors}")
    file(WRITE "${OUT}" "add_test([==[${PROGRAM}_LIST_FAILED]==] \"${CMAKE_COMMAND}\" -E echo [==[${EXE} --gtest_list_tests: ${rc} ${listing_errors}]==])\n"
                        "set_tests_properties([==[${PROGRAM}_LIST_FAILED]==] PROPERTIES WILL_FAIL FALSE LABELS [==[${LABELS}]==] FAIL_REGULAR_EXPRESSION \".\")\n")
    return()
  endif()

  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  set(suite "")
  set(batch "")
  set(count 0)
  set(index 0)
  set(suite_cases 0)

  # Emits the batch gathered so far as one test.
  macro(rv8_flush_batch)
    if(count GREATER 0)
      math(EXPR index "${index} + 1")
      if(count EQUAL suite_total)
        set(filter "${suite}.*")
        set(test_name "${PROGRAM}:${suite}")
      else()
        list(JOIN batch ":" filter)
        set(test_name "${PROGRAM}:${suite}/${index}")
      endif()
      math(EXPR limit "${TIMEOUT} * ${count}")
      if(limit GREATER 600)
        set(limit 600)
      endif()
      # Without the times of an earlier run (a fresh build) CTest starts the
      # costliest tests first: batches by their cases (more for programs
      # with longer cases), so that the long ones do not start last and
      # leave the other cores idle while they finish.
      math(EXPR cost "${count} * ${TIMEOUT} / 60")
      string(APPEND script
        "add_test([==[${test_name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${test_name}]==] PROPERTIES WORKING_DIRECTORY [==[${WD}]==]"
        " LABELS [==[${LABELS}]==] TIMEOUT ${limit} COST ${cost}")
      if(ENV)
        string(APPEND script " ENVIRONMENT [==[${ENV}]==]")
      endif()
      string(APPEND script ")\n")
      set(batch "")
      set(count 0)
    endif()
  endmacro()

  # First pass: how many cases each suite has, so a whole suite runs as
  # "Suite.*" under its own name.
  set(current "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(current "${CMAKE_MATCH_1}")
      set(total_${current} 0)
    elseif(line MATCHES "^  ([^ #]+)" AND NOT current STREQUAL "")
      math(EXPR total_${current} "${total_${current}} + 1")
    endif()
  endforeach()

  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      rv8_flush_batch()
      set(suite "${CMAKE_MATCH_1}")
      set(suite_total ${total_${suite}})
      set(index 0)
    elseif(line MATCHES "^  ([^ #]+)" AND NOT suite STREQUAL "")
      list(APPEND batch "${suite}.${CMAKE_MATCH_1}")
      math(EXPR count "${count} + 1")
      if(count EQUAL BATCH)
        rv8_flush_batch()
      endif()
    endif()
  endforeach()
  rv8_flush_batch()
  # Written aside and renamed over the list: another CTest process listing
  # the same build at the same time reads the old list or the new, never a
  # half-written one.
  string(RANDOM LENGTH 12 tag)
  string(TIMESTAMP now "%s%f")
  file(WRITE "${OUT}.${now}${tag}.part" "${script}")
  file(RENAME "${OUT}.${now}${tag}.part" "${OUT}")
endfunction()

rv8_write_test_batches()
