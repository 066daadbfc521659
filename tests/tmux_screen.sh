# The screen of a program running in tmux, for the end-to-end tests: sourced
# by them, with $socket naming the tmux server and the session called e2e.
# Without tmux the sourcing test is skipped (status 77 tells CTest so).

if ! command -v tmux >/dev/null; then
    echo "SKIPPED: tmux is not installed (scripts/install-deps installs it)"
    exit 77
fi

screen() { tmux -L "$socket" capture-pane -p -t e2e 2>/dev/null; }
keys() { tmux -L "$socket" send-keys -t e2e "$@"; }

fail() {
    echo "FAILED: $1; the screen was:" >&2
    screen >&2
    exit 1
}

# Waits until the screen shows every text given.
expect() {
    local text
    for _ in $(seq 100); do
        local shown
        shown=$(screen)
        for text in "$@"; do
            [[ $shown == *"$text"* ]] || { sleep 0.1; continue 2; }
        done
        return 0
    done
    fail "expected \"$*\""
}

# Waits a little, then checks that a text is not on the screen.
expect_not() {
    sleep 0.5
    [[ $(screen) != *"$1"* ]] || fail "did not expect \"$1\""
}
