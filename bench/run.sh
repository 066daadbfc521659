#!/usr/bin/env bash
# Prints the benchmark figures: `bench/run.sh BUILD_DIR` (what `make bench` runs).
# Each section measures one part of the program; add new sections at the end.
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD_DIR}
bin="$(cd "$build" && pwd)/bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

section() { printf '\n== %s ==\n' "$1"; }

# Prints the directory of a benchmark dictionary of N records (bench.wb and
# bench.ini), writing it on first use.
dictionary() {
  local dir="$work/dictionary-$1"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    "$bin/make_dictionary" "$1" "$dir"
  fi
  echo "$dir"
}

section "Word search"
# Peak memory is measured at two sizes a hundredfold apart: the data file is
# never loaded, so it must stay about the same.
declare -A peak
for records in 10000 1000000; do
  echo
  figures=$("$bin/search_bench" "$(dictionary "$records")/bench.ini" 100000) || status=$?
  echo "$figures"
  peak[$records]=$(sed -n 's/^peak resident memory: //p' <<<"$figures")
  [ "${status:-0}" -eq 0 ] || exit "$status"
done
echo
echo "peak resident memory: ${peak[10000]} at 10000 records, ${peak[1000000]} at 1000000 records"
