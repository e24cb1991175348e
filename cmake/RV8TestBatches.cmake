# Run by CTest before it runs anything (a directory's TEST_INCLUDE_FILES):
# lists a GoogleTest program's cases and registers them as batches, each a
# run of up to BATCH consecutive cases of the program, in the program's own
# order, in one process.
#
# A process costs its start (under the sanitizers about a second for a Qt
# program's application, fonts and placeholder images, more than most cases
# take); a batch pays it once. A batch runs on across the end of a suite into
# the next, so every case but a batch's first runs after another one, as it
# does when the program runs whole: a case that leaves its process spoilt
# for the next, whatever suite comes next, fails its batch. A batch is named
# after its program and the suites it holds ("orvanegui_tests:TableTest", or
# "orvanegui_tests:GUIRootTest,GUISystemTest/3" for the program's third
# batch where it holds a suite only in part, "online_kill_points_tests:Suite.Case"
# for a batch of one case of a larger suite), so `ctest -R <Suite>` finds
# every batch of a suite; one case alone runs as
# `PROGRAM --gtest_filter=Suite.Case`.
#
# Arguments (set by the include file rv8_add_gtest writes): EXE, WD, PROGRAM,
# BATCH, LABELS, TIMEOUT (per case), ENV (a list), LAUNCHER (a command each
# batch runs under, or empty), SUITE_LABELS (pairs of a suite regex and the
# label its suites take instead of LABELS), OUT (the file to write).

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

  # First pass: how many cases each suite has, so that a suite a batch holds
  # whole is named in its filter as "Suite.*".
  set(current "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(current "${CMAKE_MATCH_1}")
      set(total_${current} 0)
    elseif(line MATCHES "^  ([^ #]+)" AND NOT current STREQUAL "")
      math(EXPR total_${current} "${total_${current}} + 1")
    endif()
  endforeach()

  set(script "")
  set(index 0)
  # The batch gathered so far: its suites in order, and per suite its cases.
  set(batch_suites "")
  set(count 0)

  macro(rv8_flush_batch)
    if(count GREATER 0)
      math(EXPR index "${index} + 1")
      set(filter "")
      set(partial FALSE)
      foreach(s IN LISTS batch_suites)
        list(LENGTH cases_${s} n)
        if(n EQUAL total_${s})
          list(APPEND filter "${s}.*")
        else()
          set(partial TRUE)
          foreach(c IN LISTS cases_${s})
            list(APPEND filter "${s}.${c}")
          endforeach()
        endif()
        unset(cases_${s})
      endforeach()
      list(JOIN filter ":" filter)
      # The labels of the batch's suites.
      set(labels "")
      foreach(s IN LISTS batch_suites)
        set(suite_label "${LABELS}")
        set(rules ${SUITE_LABELS})
        while(rules)
          list(POP_FRONT rules pattern rule_label)
          if(s MATCHES "${pattern}")
            set(suite_label "${rule_label}")
            break()
          endif()
        endwhile()
        list(APPEND labels ${suite_label})
      endforeach()
      list(REMOVE_DUPLICATES labels)
      list(JOIN batch_suites "," test_name)
      set(test_name "${PROGRAM}:${test_name}")
      if(count EQUAL 1 AND partial)
        # One case alone is named after it.
        set(test_name "${PROGRAM}:${filter}")
      elseif(partial)
        set(test_name "${test_name}/${index}")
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
      set(launch "")
      foreach(word IN LISTS LAUNCHER)
        string(APPEND launch "[==[${word}]==] ")
      endforeach()
      string(APPEND script
        "add_test([==[${test_name}]==] ${launch}[==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${test_name}]==] PROPERTIES WORKING_DIRECTORY [==[${WD}]==]"
        " LABELS [==[${labels}]==] TIMEOUT ${limit} COST ${cost}")
      if(ENV)
        string(APPEND script " ENVIRONMENT [==[${ENV}]==]")
      endif()
      string(APPEND script ")\n")
      set(batch_suites "")
      set(count 0)
    endif()
  endmacro()

  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ #]+)" AND NOT suite STREQUAL "")
      if(NOT DEFINED cases_${suite})
        list(APPEND batch_suites "${suite}")
        set(cases_${suite} "")
      endif()
      list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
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
