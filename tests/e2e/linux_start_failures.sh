#!/usr/bin/env bash
# End-to-end test of the Linux program when it cannot start, every wait bounded:
#   on an X server without GLX: the fullscreen question (answered No), then the "ERROR" box
#     of the failed GL set-up with no game window left, answered, and exit code 1;
#   with no display at all: the reason on stderr and exit code 1.
# Usage: linux_start_failures.sh path/to/drive
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=x_display.sh
source "$here/x_display.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/drive-start-failures.XXXXXX")
: >"$work/stderr"
pid=""
# The program's timeout (which passes the signal on to it), then the subshell around it.
stop_program() { [ -z "$pid" ] || { pkill -P "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; } || true; }
trap 'stop_program; x_display_stop; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    sed 's/^/  program: /' "$work/stderr" >&2
    exit 1
}

# Runs the program in the background with the environment changes given; its exit code
# lands in $work/code.
start() {
    rm -f "$work/code"
    (
        set +e
        env "$@" timeout 120 "$program" 2>"$work/stderr"
        echo $? >"$work/code"
    ) &
    pid=$!
}

ended() { [ -s "$work/code" ]; }

# Fails unless the program ends within 30 s with exit code $1.
expect_exit() {
    local tenths=0
    until ended; do
        [ $tenths -ge 300 ] && fail "the program did not end within 30 s"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    wait "$pid" 2>/dev/null || true
    pid=""
    [ "$(cat "$work/code")" = "$1" ] || fail "exit code $(cat "$work/code"), expected $1"
}

# Prints the ids of the windows shown under the exact title $1 (SDL's message boxes keep
# their titles where only xwininfo sees them).
shown() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | grep -F " \"$1\": " | awk '{print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable" && echo "$id"
    done
}

# Answers the box titled $1 with key $2 once it is shown, waiting at most 30 s.
answer() {
    local tenths=0 box=""
    until box=$(shown "$1" | head -n 1) && [ -n "$box" ]; do
        ended && fail "the program ended (code $(cat "$work/code")) before \"$1\" was shown"
        [ $tenths -ge 300 ] && fail "no \"$1\" box within 30 s"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    timeout 10 xdotool key --window "$box" "$2" 2>/dev/null || fail "could not answer \"$1\""
}

echo "--- an X server without GLX"
x_display_start 1024x768 "$work" -extension GLX
start
answer "Start FullScreen?" Escape
answer ERROR Return
[ -z "$(shown Drive)" ] || fail "the game window is still shown with the failure"
expect_exit 1
echo "ok: the failed GL set-up is reported in a box and ends the program with exit code 1"
x_display_stop

echo "--- no display"
mkdir -m 700 "$work/runtime"
start -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/runtime"
expect_exit 1
grep -q -e "Program Will Now Close." -e "cannot open the display" "$work/stderr" ||
    fail "nothing on stderr says why the program stopped"
echo "ok: without a display the program says so on stderr and ends with exit code 1"

echo "Linux start-failure test passed."
