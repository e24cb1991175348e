#!/usr/bin/env bash
# Two CTest processes listing one build at once, a few times over, each time
# after the program changed: every case must be registered once, in both
# listings and in the one after. Usage: concurrent_listing.sh SOURCE_DIR
# WORK_DIR [DISCOVERY_SCRIPT] (without the script, CMake's own discovery).
set -u
src=$1 work=$2 script=${3:-}
rm -rf "$work" && mkdir -p "$work"
cmake -S "$src" -B "$work" -G Ninja ${script:+-DDISCOVERY_SCRIPT="$script"} >"$work/configure.log" 2>&1 \
  && cmake --build "$work" >"$work/build.log" 2>&1 || { echo "set-up failed"; cat "$work"/*.log; exit 2; }
cd "$work"
count() { grep -c 'Test *#' "$1"; }
for round in 1 2 3 4 5 6 7 8; do
  touch listing_program
  ctest -N >a.txt 2>&1 & first=$!
  ctest -N >b.txt 2>&1
  wait $first
  ctest -N >c.txt 2>&1
  for f in a.txt b.txt c.txt; do
    if [ "$(count $f)" != 2000 ]; then
      echo "round $round, $f: $(count $f) cases registered, not 2000"
      exit 1
    fi
  done
done
echo "8 rounds: every listing registered each case once"
