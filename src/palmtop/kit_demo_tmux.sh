#!/usr/bin/env bash
# Runs lexaro-kit-demo in a detached tmux terminal of 80 x 24, goes through
# every screen with real key presses, keeps a text capture of each screen and
# checks what the screens show, what the dialogs answered and that the
# terminal is left in its normal mode (also after Ctrl+C).
# Usage: kit_demo_tmux.sh DEMO-BINARY CAPTURE-DIR
set -euo pipefail

demo=$1
captures=$2

if ! command -v tmux > /dev/null; then
  echo "SKIPPED: tmux is not installed (scripts/install-deps installs it)"
  exit 77
fi

work=$(mktemp -d)
socket="lexaro-demo-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A session of its own keeps the server up between demos: a server left
# without sessions exits, and a new session asked for meanwhile fails with
# "server exited unexpectedly".
tmux_ new-session -d -s keep "sleep 600"
mkdir -p "$captures" "$work/dir/backup.ini"
touch "$work/dir/EN-FR.INI" "$work/dir/de-en.ini" "$work/dir/notes.txt"

fail() {
  echo "FAILED: $*"
  echo "--- screen:"
  tmux_ capture-pane -p -t demo || true
  exit 1
}

# Waits until the screen shows the text; keeps the capture under the name.
expect_screen() {
  local text=$1 name=${2:-}
  for _ in $(seq 1 50); do
    if tmux_ capture-pane -p -t demo | grep -qF -- "$text"; then
      [ -n "$name" ] && tmux_ capture-pane -p -t demo > "$captures/$name.txt"
      return 0
    fi
    sleep 0.1
  done
  fail "the screen never showed: $text"
}

expect_not() {
  if grep -qF -- "$2" "$captures/$1.txt"; then fail "$1 shows $2"; fi
}

start_demo() {
  rm -f "$work/stty"
  # bash stays alive after Ctrl+C (its trap) to record the terminal's modes.
  tmux_ new-session -d -x 80 -y 24 -s demo -c "$work/dir" \
    "env LANG=C.UTF-8 bash -c 'trap \"echo\" INT; \"$demo\"; stty -a > \"$work/stty\"; sleep 60'"
}

expect_sane_terminal() {
  for _ in $(seq 1 50); do [ -s "$work/stty" ] && break; sleep 0.1; done
  [ -s "$work/stty" ] || fail "the demo did not end"
  grep -qE '(^| )icanon( |$)' "$work/stty" || fail "terminal left without line editing (icanon)"
  grep -qE '(^| )echo( |$)' "$work/stty" || fail "terminal left without echo"
}

keys() { tmux_ send-keys -t demo "$@"; sleep 0.15; }

start_demo
expect_screen "English to French dictionary" main
for text in "Word:" "Last" "matou" "4 found" "More" "Swap" "Cross" "Add" "OK" "Cancel" "╔" "╝" "8Open"; do
  grep -qF -- "$text" "$captures/main.txt" || fail "main dialog lacks $text"
done
keys M-m
keys Enter
expect_screen "Check integrity" more
keys Tab
keys Enter
expect_screen "Choose correction" chooser
expect_not chooser "English to French"
keys Down
keys Enter
expect_screen "New Definition" newdef
keys c a t Tab c h a t é
expect_screen "chaté" newdef-typed
keys Enter
expect_screen "Lexaro 1.0" popup
keys x
expect_screen "Choose dictionary" picker
expect_screen "de-en.ini" picker
for hidden in notes backup Backup; do expect_not picker "$hidden"; done
keys Up
keys Enter
expect_screen "40%" busy
keys x
expect_screen "dialog4:" results
for line in "dialog: /more" "dialog2: /check" "dialog3: horse" "dialog4: cat|chat"; do
  grep -qF -- "$line" "$captures/results.txt" || fail "results lack: $line"
done
grep -qE "picked: (de-en.ini|EN-FR.INI)" "$captures/results.txt" || fail "no file picked"
expect_sane_terminal
tmux_ kill-session -t demo

# A terminal too small gets a request to enlarge it; growing it back redraws.
start_demo
expect_screen "English to French dictionary"
tmux_ resize-window -t demo -x 60 -y 20
expect_screen "Please enlarge the terminal" too-small
tmux_ resize-window -t demo -x 100 -y 30
expect_screen "English to French dictionary" larger
# Ctrl+C ends the demo, and the terminal is back in its normal mode.
keys C-c
expect_sane_terminal
echo "OK: screens captured in $captures"
