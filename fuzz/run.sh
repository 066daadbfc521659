#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each: `fuzz/run.sh BUILD_DIR SECONDS`
# (what `make fuzz` runs). Each starts from its committed corpus in
# fuzz/corpus/NAME, regression cases included, and keeps what it finds in
# BUILD_DIR/corpus/NAME. A crash stops the run with a failure status; its
# input is in BUILD_DIR/crashes.
set -euo pipefail

build=${1:?usage: fuzz/run.sh BUILD_DIR SECONDS}
seconds=${2:?usage: fuzz/run.sh BUILD_DIR SECONDS}
source_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)
mkdir -p "$build/crashes" "$build/logs"

status=0
for target in "$build"/fuzz/fuzz_*; do
  name=${target##*/fuzz_}
  corpus="$build/corpus/$name"
  log="$build/logs/$name.log"
  mkdir -p "$corpus"
  # The targets' expected fatal errors write their messages to standard
  # error; the log keeps them away from the summary.
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$name-" "$corpus" "$source_dir/corpus/$name" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  printf '%-14s %-6s %10s runs %8s execs/s\n' "$name" "$result" "${runs:-?}" "${rate:-?}"
  if [ "$result" = FAILED ]; then
    grep -E -m1 -A16 '^==[0-9]+==ERROR|runtime error|deadly signal' "$log" || tail -20 "$log"
    grep -E '^SUMMARY|Test unit written' "$log" || true
  fi
done
exit "$status"
