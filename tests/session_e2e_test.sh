#!/bin/bash
# Runs the real program on the sample dictionary in an 80 x 24 terminal inside
# tmux and uses it as a person would: look words up (counting the bytes each
# look-up sends to the terminal), swap directions, cross a
# translation, learn a word (the screen stays intact) and find it, open another dictionary, paste
# 10 KB into the word field, quit with Esc. The terminal must be as it was before the program started.
#
#   tests/session_e2e_test.sh path/to/lexaro path/to/build/sample
set -u
usage="usage: $0 path/to/lexaro path/to/sample-directory"
lexaro=$(realpath "${1:?$usage}") || exit 1
sample=$(realpath "${2:?$usage}") || exit 1

. "$(dirname "$0")/tmux_screen.sh"

work=$(mktemp -d)
socket=lexaro-e2e-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# A copy of the sample, so learning words leaves the build's files alone, and
# a second dictionary, French to English, to open with F8.
cp "$sample"/en-fr.ini "$sample"/*.wb "$sample"/*.sdx "$work"/
LC_ALL=C sed -e 's/^from=English$/from=French/' -e 's/^to=French$/to=English/' \
    -e 's/^forward=en-fr/forward=SWAP/' -e 's/^backward=fr-en/backward=en-fr/' \
    -e 's/^forward=SWAP/forward=fr-en/' "$work"/en-fr.ini >"$work"/fr-en.ini

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 24 -s e2e \
    "cd '$work' && stty -a >stty-before && '$lexaro' en-fr.ini; echo lexaro-exit-\$?; stty -a >stty-after; sleep 600"

expect "English to French dictionary" "Word:" "1Swap" "8Open"

keys hello Enter
expect "English: hello" "bonjour" "salut"

# A look-up sends the terminal only what changed: the list, the label and the
# emptied field. Redrawing the whole screen cost about 2,390 bytes a look-up;
# a tenth of that is the limit.
tmux -L "$socket" pipe-pane -t e2e -o "cat >>'$work/terminal-output'"
sent() { stat -c %s "$work/terminal-output" 2>/dev/null || echo 0; }
for word in friend hello; do
    keys "$word"
    expect "[$word"
    sleep 0.3
    before=$(sent)
    keys Enter
    expect "English: $word"
    sleep 0.3
    bytes=$(($(sent) - before))
    ((bytes <= 239)) || fail "looking up $word sent $bytes bytes to the terminal, more than 239"
done
tmux -L "$socket" pipe-pane -t e2e

# F3 crosses the highlighted (first) translation into the other direction.
keys F3
expect "bonjour" "hello" "good morning"
keys Space
expect "English: hello"

keys F1
expect "French to English dictionary"
expect_not "English: hello"
keys chat Enter
expect "French: chat" "cat"
keys F1
expect "English to French dictionary"

# F4 learns a word the dictionary does not know; it is found afterwards.
keys zorblat Enter
expect "Failed" "No match!"
keys Space
keys F4
expect "New Definition" "Definition (1)"
keys zorblat Tab zorblatte Enter
expect_not "New Definition"
# Storing the word rebuilt the user file's index, and /learn rebuilds them
# all; their progress must not be written over the screen: nothing outside the
# dialog, the key bar whole.
keys /learn Enter
sleep 1
shown=$(screen)
[[ $shown != *Creating* && $shown != *.sdx* ]] || fail "the index rebuild wrote over the screen"
[[ -z $(sed -n '1p' <<<"$shown" | tr -d ' ') ]] || fail "text above the dialog"
sed -n '2,22p' <<<"$shown" | grep -qv '^      [║╔╚]' && fail "text beside the dialog"
sed -n '23p' <<<"$shown" | grep -qv '^       ░*$' && fail "text below the dialog"
sed -n '24p' <<<"$shown" |
    grep -qx ' 1Swap   2More   3\(Cross\|     \)  4Add    5       6       7       8Open   9Cancel10OK' ||
    fail "the key bar is broken"
keys zorblat Enter
expect "English: zorblat" "zorblatte"

# F8 lists the dictionaries of the directory; pick the French-English one.
keys F8
expect "Choose dictionary" "en-fr.ini" "fr-en.ini"
first=$(screen | grep -o -m1 -e 'en-fr\.ini' -e 'fr-en\.ini')
[[ $first == fr-en.ini ]] || keys Down
keys Enter
expect "French to English dictionary"
keys chat Enter
expect "French: chat" "cat"

# A paste of 10 KB into the word field is taken as fast as its keys come: the
# screen is shown once they are all taken, and the characters past the full
# field ring the bell once, not once each (a bell and a showing for every key
# froze the screen for 15 seconds).
head -c 10240 /dev/zero | tr '\0' a >"$work/paste"
tmux -L "$socket" load-buffer "$work/paste"
tmux -L "$socket" pipe-pane -t e2e -o "cat >>'$work/paste-output'"
tmux -L "$socket" paste-buffer -t e2e
# Up to a minute: a build with the sanitizers takes a millisecond a key.
for _ in $(seq 600); do [[ $(screen) == *"[aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"* ]] && break; sleep 0.1; done
expect "[aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
sleep 1
bells=$(tr -cd '\a' <"$work/paste-output" | wc -c)
((bells <= 20)) || fail "a paste rang the bell $bells times"
tmux -L "$socket" pipe-pane -t e2e
keys Escape  # takes the pasted text back
expect_not "[aaaa"

keys Escape
expect "lexaro-exit-0"
expect_not "Word:"
for _ in $(seq 50); do [[ -s $work/stty-after ]] && break; sleep 0.1; done
diff "$work"/stty-before "$work"/stty-after >&2 || fail "the terminal settings were not restored"
echo "end-to-end session passed"
