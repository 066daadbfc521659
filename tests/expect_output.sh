# Checks for the whole-program scripts of a command-line program, sourced:
# fail records a failure, expect runs a command and compares its standard
# output and status (its standard error is kept in $work/err), and
# all_passed ends the script with the outcome.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME STATUS EXPECTED_OUT COMMAND...: standard output and status.
expect() {
    local name=$1 status=$2 expected=$3 out got
    shift 3
    out=$("$@" 2>"$work/err")
    got=$?
    [ "$got" -eq "$status" ] || fail "$name: status $got, expected $status"
    [ "$out" == "$expected" ] || fail "$name: output
$out
expected
$expected"
}

all_passed() {
    [ "$failures" -eq 0 ] && echo "all passed"
    [ "$failures" -eq 0 ]
}

tab=$'\t'
