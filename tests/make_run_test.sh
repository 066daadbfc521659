#!/bin/sh
# `make run`: quiet while the build succeeds, the build log shown when it
# fails, and the sample opened in a working copy in the user's data directory
# that is made once and never overwritten.
#   make_run_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export XDG_DATA_HOME=$scratch/data
copy=$XDG_DATA_HOME/lexaro/sample
log=$build_dir/run-build.log
no_screen="Fatal error: Init failed - CGAGRAPH not loaded ?"

# Standard input is no terminal, so the program ends where the screen would
# open, after the copy is made.
make -s -C "$source_dir" run BUILD_DIR="$build_dir" </dev/null >"$scratch/out" 2>&1
expected="Building the sample dictionary; the build log is kept in $log
Using en-fr.ini
$no_screen"
[ "$(grep -v '^make' "$scratch/out")" = "$expected" ] ||
    fail "make run printed more than its three lines:$(cat "$scratch/out")"
[ -s "$log" ] || fail "no build log in $log"

for f in en-fr.ini en-fr.wb fr-en.wb en-fr-user.wb fr-en-user.wb en-fr.sdx fr-en.sdx; do
    cmp -s "$build_dir/sample/$f" "$copy/$f" || fail "$f not copied from the built sample"
done

# What was taught stays, whatever the build does to its own sample.
printf 'taught' >"$copy/en-fr-user.wb"
"$source_dir/scripts/run-sample" "$build_dir" </dev/null >/dev/null 2>&1
[ "$(cat "$copy/en-fr-user.wb")" = taught ] || fail "the working copy was overwritten"

# A failing build shows its log.
broken=$scratch/broken-build
mkdir -p "$broken"
echo "not a cache" >"$broken/CMakeCache.txt"
if make -s -C "$source_dir" run BUILD_DIR="$broken" </dev/null >"$scratch/out" 2>&1; then
    fail "make run succeeded with a broken build"
fi
grep -q "the build failed; its log is $broken/run-build.log" "$scratch/out" ||
    fail "no failure notice: $(cat "$scratch/out")"
lines=$(wc -l <"$broken/run-build.log")
[ "$lines" -gt 0 ] && grep -qF "$(head -n 1 "$broken/run-build.log")" "$scratch/out" ||
    fail "the log was not shown"

exit $((failures > 0))
