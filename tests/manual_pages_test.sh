#!/bin/sh
# Every manual page in doc/ passes mandoc's lint without a warning and renders
# with man; lexaro(1) names every option of the program's usage text.
#   manual_pages_test.sh DOC_DIR LEXARO
set -u
doc=$1
lexaro=$2
command -v mandoc >/dev/null || { echo "SKIP: mandoc is not installed"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

pages=$(ls "$doc"/*.[1-8])
[ -n "$pages" ] || fail "no manual pages in $doc"
for page in $pages; do
    report=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc -T lint $page: $report"
    if command -v man >/dev/null; then
        text=$(MANWIDTH=80 man -l "$page" 2>&1) || fail "man -l $page: $text"
        [ -n "$text" ] || fail "man -l $page rendered nothing"
    fi
done

# The usage text lists each option as "-x" at the start of a line; the manual
# describes each in a list entry of its own (".It Fl x").
options=$("$lexaro" -h | sed -n 's/^-\([[:alpha:]]\) .*/\1/p')
[ -n "$options" ] || fail "no options read from the usage text"
for option in $options; do
    grep -Eq "^\.It Fl $option( |\$)" "$doc/lexaro.1" ||
        fail "lexaro(1) does not describe -$option"
done

exit $((failures > 0))
