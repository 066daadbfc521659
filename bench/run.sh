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

section "Charset probe"
# The probe reads the data file front to back like the integrity check ("-C")
# and then works on what it gathered; goal: at most twice the check's time on
# the same 1,000,000-record file. "-c" adds a second, verifying pass.
lexaro="$(cd "$build" && pwd)/src/app/lexaro"
probed="$(dictionary 1000000)/bench.ini"
wall() {  # wall-clock seconds of one run, its output discarded; a failed run stops the script
  local TIMEFORMAT=%R status=0 seconds
  seconds=$( { time "$lexaro" "$@" "$probed" >/dev/null 2>"$work/probe-errors"; } 2>&1 ) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "lexaro $* failed with status $status:" >&2
    cat "$work/probe-errors" >&2
    exit "$status"
  fi
  echo "$seconds"
}
check_seconds=$(wall -C)
printf '%-12s %6.2f s\n' "-C" "$check_seconds"
for options in "-p" "-p -s" "-p -V" "-p -S" "-p -S -c"; do
  # shellcheck disable=SC2086 # the options are separate words
  seconds=$(wall $options)
  printf '%-12s %6.2f s  (%.2f x the check)\n' "$options" "$seconds" \
    "$(awk -v a="$seconds" -v b="$check_seconds" 'BEGIN { print (b > 0 ? a / b : 0) }')"
done
