#!/bin/bash
# Imports a small dictd database with lexaro-import and opens it in the real
# program in an 80 x 24 UTF-8 terminal inside tmux: F5 shows the whole entry
# of the word found, and after a cross look-up the entry of the translation,
# in characters no 8-bit code page holds together; Esc gives the dialog back.
#
#   tests/entry_e2e_test.sh path/to/lexaro path/to/lexaro-import
set -u
usage="usage: $0 path/to/lexaro path/to/lexaro-import"
lexaro=$(realpath "${1:?$usage}") || exit 1
import=$(realpath "${2:?$usage}") || exit 1

. "$(dirname "$0")/tmux_screen.sh"

export LC_ALL=C.UTF-8

work=$(mktemp -d)
socket=lexaro-entry-e2e-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# A dictd number in its base64 digits.
dictd_number() {
    local n=$1 digits=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/ s=""
    while :; do
        s=${digits:n%64:1}$s
        n=$((n / 64))
        ((n == 0)) && break
    done
    printf %s "$s"
}

# Writes NAME.index and NAME.dict from "headword|text" lines (printf escapes).
write_dictd() {
    local name=$1 head text offset
    : >"$name.dict"
    : >"$name.index"
    while IFS='|' read -r head text; do
        offset=$(stat -c %s "$name.dict")
        printf '%b' "$text" >>"$name.dict"
        printf '%s\t%s\t%s\n' "$head" "$(dictd_number "$offset")" \
            "$(dictd_number $(($(stat -c %s "$name.dict") - offset)))" >>"$name.index"
    done
}

write_dictd "$work/freedict-pol-eng" <<'DICT'
00databaseshort|Polish-English test dictionary\n
00databaseutf8|\n
dom|dom /dɔm/ <n>\n1. house, home\n
woda|woda /ˈvɔda/ <n>\nwater, H₂O\n
DICT
"$import" -o "$work" "$work/freedict-pol-eng" >"$work/import.log" 2>&1 ||
    { cat "$work/import.log" >&2; echo "FAILED: lexaro-import"; exit 1; }

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 24 -s e2e \
    "cd '$work' && '$lexaro' pol-eng/pol-eng.ini; echo lexaro-exit-\$?; sleep 600"

expect "Polish to English dictionary" "Word:"
expect_not "5Entry"
keys woda Enter
expect "Polish: woda" "5Entry"

keys F5
expect "woda /ˈvɔda/ <n>" "water, H₂O" "Esc closes"
keys Escape
expect_not "Esc closes"
expect "Polish: woda" "5Entry"

# F3 looks the first translation up backwards; F5 then shows its entry, made
# of the Polish entries it came from, each with its part of speech.
keys F3
expect "woda"
keys Escape
# Esc and the next key sent at once would read as one Alt key.
sleep 0.5
keys F5
expect "║   <n> woda" "Esc closes"
keys Escape
expect_not "Esc closes"

keys Escape
expect "lexaro-exit-0"
echo "end-to-end entry window passed"
