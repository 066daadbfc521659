#!/bin/sh
# Every test CTest knows has a name a person can read and pick with
# `ctest -R`: a parameterised case is named by its suite's name generator,
# never by the bytes of its parameter (addresses included, so they changed
# from build to build and made every line of the test output hundreds of
# characters wide) nor by its bare number in the suite.
#   test_names_test.sh CTEST BUILD_DIR
set -u
names=$(cd "$2" && "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "FAIL: ctest -N in $2 lists no tests"; exit 1; }
unreadable=$(printf '%s\n' "$names" | awk '!/^[A-Za-z0-9_.\/-]+$/ || /\/[0-9]+$/')
[ -z "$unreadable" ] || {
    echo "FAIL: tests named by a number, or by more than letters, digits and _./-;"
    echo "give their suite a name generator:"
    printf '%s\n' "$unreadable"
    exit 1
}
