# Run by CTest for a GoogleTest program whose list of cases is out of date
# (gtest_discover_tests, PRE_TEST): CMake's own discovery, with its result
# moved into place whole. CMake writes the list in pieces (a first write,
# then appends); two CTest processes listing one build at once would then
# interleave their pieces and register cases twice. Each process writes a
# file of its own and renames it over the list, which readers see old or
# new, never half.
include(GoogleTestAddTests)

function(gtest_discover_tests_impl)
  string(RANDOM LENGTH 12 tag)
  string(TIMESTAMP now "%s%f")
  set(args "")
  set(target "")
  set(next_is_file FALSE)
  foreach(arg IN LISTS ARGN)
    if(next_is_file)
      set(target "${arg}")
      set(arg "${arg}.${now}${tag}.part")
      set(next_is_file FALSE)
    elseif(arg STREQUAL "CTEST_FILE")
      set(next_is_file TRUE)
    endif()
    list(APPEND args "${arg}")
  endforeach()
  # The definition included above, under the name CMake keeps for it.
  _gtest_discover_tests_impl(${args})
  if(NOT target STREQUAL "")
    file(RENAME "${target}.${now}${tag}.part" "${target}")
  endif()
endfunction()
