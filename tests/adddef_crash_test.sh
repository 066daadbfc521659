#!/bin/bash
# Learns words into a user dictionary while the process is killed with SIGKILL
# at random moments, and checks after every kill that the dictionary is a
# complete, sorted file holding the words before or after the interrupted
# addition.
#
#   tests/adddef_crash_test.sh DRIVER [ROUNDS]     (ctest runs a few rounds;
#                                                   run by hand with thousands)
set -u
driver=${1:?usage: $0 path/to/adddef_crash_driver [rounds]}
rounds=${2:-30}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dict=$work/user.wb
: >"$dict"

# A few hundred words first, so that every addition moves a real tail.
"$driver" add "$dict" 0 400 || exit 1
count=$("$driver" verify "$dict") || exit 1

torn=0
for ((round = 1; round <= rounds; round++)); do
    "$driver" add "$dict" "$count" &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 150 + 5)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null

    # A temporary left behind means the kill landed inside an addition.
    leftovers=("$dict".??????)
    if [[ -e ${leftovers[0]} ]]; then
        torn=$((torn + 1))
        rm -f "${leftovers[@]}"
    fi

    if ! after=$("$driver" verify "$dict"); then
        echo "round $round: the dictionary is damaged (it held $count words before)" >&2
        cp "$dict" "${TMPDIR:-/tmp}/adddef-crash-damaged.wb" &&
            echo "kept as ${TMPDIR:-/tmp}/adddef-crash-damaged.wb" >&2
        exit 1
    fi
    if ((after < count)); then
        echo "round $round: words were lost ($count before, $after after)" >&2
        exit 1
    fi
    count=$after
done
echo "$rounds rounds passed; $torn killed inside an addition; $count words learned"
