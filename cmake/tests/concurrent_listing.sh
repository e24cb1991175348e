#!/usr/bin/env bash
# Two CTest processes listing one build at once, a few times over, each time
# after the program changed: every case must be registered once, in both
# listings and in the one after; and the batches must follow the program's
# order across its suites. Usage: concurrent_listing.sh SOURCE_DIR WORK_DIR
set -u
src=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cmake -S "$src" -B "$work" -G Ninja >"$work/configure.log" 2>&1 \
  && cmake --build "$work" >"$work/build.log" 2>&1 || { echo "set-up failed"; cat "$work"/*.log; exit 2; }
cd "$work"
# The cases a listing's batches name, one a line: a whole suite's filter
# ("Suite3.*") stands for its 50 cases.
cases() {
  grep -o -- '--gtest_filter=[^" ]*' "$1" | sed 's/^--gtest_filter=//' | tr ':' '\n' |
    while IFS= read -r f; do
      case "$f" in
        *.\*) for c in $(seq 0 49); do echo "${f%.\*}.CaseWithAFairlyLongNameToFillTheListing$c"; done ;;
        *) echo "$f" ;;
      esac
    done
}
for round in 1 2 3 4 5 6 7 8; do
  touch listing_program
  ctest -N -V >a.txt 2>&1 & first=$!
  ctest -N -V >b.txt 2>&1
  wait $first
  ctest -N -V >c.txt 2>&1
  for f in a.txt b.txt c.txt; do
    batches=$(grep -c 'Test *#' $f)
    named=$(cases $f | sort | uniq | wc -l)
    all=$(cases $f | wc -l)
    if [ "$batches" != 125 ] || [ "$named" != 2000 ] || [ "$all" != 2000 ]; then
      echo "round $round, $f: $batches batches naming $all cases, $named of them apart; not 125 naming each of 2000 once"
      exit 1
    fi
  done
done
# A batch runs on into the next suite: the fourth batch holds the last two
# cases of Suite0 and the first 14 of Suite1.
if ! grep -q 'listing_program:Suite0,Suite1/4' c.txt; then
  echo "no batch across Suite0 and Suite1:"; grep 'Test *#' c.txt | head; exit 1
fi
echo "8 rounds: every listing registered each case once, in batches across suites"
