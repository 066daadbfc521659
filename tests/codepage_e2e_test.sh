#!/bin/bash
# Runs the real program in an 80 x 24 UTF-8 terminal inside tmux with
# dictionaries in other code pages: a Russian one (data files in KOI8-R, shown
# in code page 866) shows and takes Cyrillic; in the French sample "sœur" is
# typed as the stored "soeur"; a character the code page lacks is refused
# with a message and the typed word stays. The charset report shows its
# letters on the terminal and keeps its bytes in a pipe.
#
#   tests/codepage_e2e_test.sh path/to/lexaro path/to/lexaro-build path/to/build/sample
set -u
usage="usage: $0 path/to/lexaro path/to/lexaro-build path/to/sample-directory"
lexaro=$(realpath "${1:?$usage}") || exit 1
builder=$(realpath "${2:?$usage}") || exit 1
sample=$(realpath "${3:?$usage}") || exit 1

. "$(dirname "$0")/tmux_screen.sh"

export LC_ALL=C.UTF-8

work=$(mktemp -d)
# Each run gets a terminal of its own.
runs=0
socket=lexaro-codepage-$$-0
cleanup() {
    for n in $(seq 0 "$runs"); do tmux -L "lexaro-codepage-$$-$n" kill-server 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

# The Russian dictionary: one charset for both directions (each holds words of
# both languages), its bytes in KOI8-R in the files and in code page 866 on
# the display.
letters="abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
koi8() { printf '%s' "$1" | iconv -f UTF-8 -t KOI8-R; }
cp866() { printf '%s' "$1" | iconv -f UTF-8 -t CP866; }
{
    printf '[languages]\nfrom=English\nto=Russian\n'
    printf '[files]\nforward=en-ru.wb\nbackward=ru-en.wb\n'
    printf '[display]\ncodepage=CP866\n'
    for section in 'source charset' 'destination charset'; do
        printf '[%s]\ninput=%s\noutput=%s\nsort=%s\n' "$section" "$(koi8 "$letters")" \
            "$(cp866 "$letters")" "$(koi8 "$letters")"
    done
} >"$work"/en-ru.ini
koi8 $'house|дом\ncat|кошка\n' >"$work"/en-ru.txt
(cd "$work" && "$builder" en-ru.ini en-ru.txt en-ru.wb && "$builder" -b en-ru.ini en-ru.txt ru-en.wb) ||
    fail "the Russian dictionary could not be built"
cp "$sample"/en-fr.ini "$sample"/*.wb "$work"/

# Runs a command in a fresh 80 x 24 terminal.
start() {
    tmux -L "$socket" kill-server 2>/dev/null
    runs=$((runs + 1))
    socket=lexaro-codepage-$$-$runs
    tmux -L "$socket" -u -f /dev/null new-session -d -x 80 -y 24 -s e2e \
        "cd '$work' && $1; echo lexaro-exit-\$?; sleep 600"
}

start "'$lexaro' en-ru.ini"
expect "English to Russian dictionary" "Word:"
keys house Enter
expect "English: house" "дом"
keys F1
expect "Russian to English dictionary"
keys -l "дом"
keys Enter
expect "Russian: дом" "house"
keys Escape
expect "lexaro-exit-0"

start "'$lexaro' en-fr.ini"
expect "English to French dictionary"
keys F1
expect "French to English dictionary"
keys -l "sœur"
keys Enter
expect "French: soeur" "sister"
keys -l "chж"
expect "ж cannot be typed in this dictionary's code page (CP850)" "Word: [ch "
keys at Enter
expect "French: chat" "cat"
keys Escape
expect "lexaro-exit-0"

# The charset report: letters on the terminal, code page 850 bytes in a pipe.
start "'$lexaro' -d en-fr.ini"
expect "Charset information for database" "é(" "lexaro-exit-0"
(cd "$work" && "$lexaro" -d en-fr.ini) >"$work"/report || fail "lexaro -d failed"
od -An -tx1 "$work"/report | grep -q ' 82 28' || fail "the piped report lacks the code page 850 byte of é"
! grep -q 'é' "$work"/report || fail "the piped report holds UTF-8"
echo "code page session passed"
