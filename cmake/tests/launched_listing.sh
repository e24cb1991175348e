#!/usr/bin/env bash
# A program registered under a launcher, with variables and labels per suite:
# every batch runs under the launcher with both variables, and a batch takes
# the labels of the suites it holds. Usage: launched_listing.sh SOURCE_DIR WORK_DIR
set -u
src=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cmake -S "$src" -B "$work" -G Ninja -DLISTING_LAUNCHED=ON >"$work/configure.log" 2>&1 \
  && cmake --build "$work" >"$work/build.log" 2>&1 || { echo "set-up failed"; cat "$work"/*.log; exit 2; }
cd "$work"
fail() { echo "$1"; exit 1; }
ctest -N -V -R '^launched_program:' >all.txt 2>&1
batches=$(grep -c 'Test *#' all.txt)
launched=$(grep -c 'Test command: /usr/bin/env "LISTING_C=3" ".*/launched_program" "--gtest_filter=' all.txt)
[ "$batches" = 125 ] && [ "$launched" = 125 ] || fail "$launched of $batches batches under the launcher, not 125 of 125"
[ "$(grep -c ': *LISTING_A=1$' all.txt)" = 125 ] && [ "$(grep -c ': *LISTING_B=2$' all.txt)" = 125 ] ||
  fail "a batch without its variables"
# Suites 1 and 3 are cases 50-99 and 150-199: batches 4 to 7 and 10 to 13
# hold some of them, 5, 6, 11 and 12 nothing else.
apart=$(ctest -N -L '^apart$' -R '^launched_program:' | grep -c 'Test *#')
rest=$(ctest -N -L '^listing$' -R '^launched_program:' | grep -c 'Test *#')
[ "$apart" = 8 ] && [ "$rest" = 121 ] || fail "$apart batches labelled apart and $rest listing, not 8 and 121"
ctest -N -L '^apart$' -L '^listing$' -R '^launched_program:Suite0,Suite1/4$' | grep -q 'Test *#' ||
  fail "the batch across Suite0 and Suite1 lacks a label of one of them"
echo "125 batches under the launcher with their variables, labelled by their suites"
