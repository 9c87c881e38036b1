#!/usr/bin/env bash
# End-to-end test of the Linux program under Xvfb with Mesa's software GL, each X server on
# a free display, every wait bounded:
#   windowed (1024x768 screen): the question, an 800x600 client area, the scene in the
#     screenshots, Up moves the view, F2 and F3 change the camera, F12 ends with exit code 0;
#   closing the window ends with exit code 0;
#   fullscreen answer on a 1024x768 screen: no 800x600 mode, windowed mode is offered (yes:
#     a window; no: "Program Will Now Close." and exit code 0);
#   fullscreen answer on an 800x600 screen: the whole screen, the scene in it.
# Usage: linux_e2e.sh path/to/drive
# With DRIVE_E2E_SHOTS=DIR the screenshots are kept in DIR.
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=x_display.sh
source "$here/x_display.sh"
# shellcheck source=scene_checks.sh
source "$here/scene_checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/drive-e2e.XXXXXX")
shots=${DRIVE_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
program_pid=""

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/program.stderr" ] && sed 's/^/  program: /' "$work/program.stderr" >&2
    exit 1
}

cleanup() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    x_display_stop
    rm -rf "$work"
}
trap cleanup EXIT

cc -O -o "$work/send_close" "$here/send_close.c" -lX11 || fail "could not build send_close"

program_start() {
    rm -f "$work/exit_code"
    (
        set +e
        timeout 300 "$program" 2>"$work/program.stderr"
        echo $? >"$work/exit_code"
    ) &
    program_pid=$!
}

# Waits (at most $1 seconds) for the program to end; fails unless its exit code is 0.
program_expect_exit_zero() {
    local limit=$1 what=$2 waited=0
    until [ -s "$work/exit_code" ]; do
        [ $waited -ge $((limit * 10)) ] && fail "the program did not end within $limit s ($what)"
        sleep 0.1
        waited=$((waited + 1))
    done
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    local code
    code=$(cat "$work/exit_code")
    [ "$code" = 0 ] || fail "exit code $code after $what, expected 0"
    echo "ok: $what ends the program with exit code 0"
}

# Prints the id of the mapped window titled exactly $1, waiting at most $2 seconds. SDL's
# message boxes keep their title where only xwininfo finds it.
window_wait() {
    local title=$1 limit=${2:-30} waited=0 id candidate
    while :; do
        id=""
        for candidate in $(xwininfo -root -tree 2>/dev/null |
            awk -v t="\"$title\":" 'index($0, " " t " ") {print $1}'); do
            if xwininfo -id "$candidate" 2>/dev/null | grep -q "Map State: IsViewable"; then
                id=$candidate
                break
            fi
        done
        [ -n "$id" ] && break
        [ -s "$work/exit_code" ] &&
            fail "the program ended (code $(cat "$work/exit_code")) before \"$title\" appeared"
        [ $waited -ge $((limit * 10)) ] && fail "no window \"$title\" within $limit s"
        sleep 0.1
        waited=$((waited + 1))
    done
    echo "$id"
}

answer() {
    timeout 10 xdotool key --window "$1" "$2" 2>/dev/null || fail "could not send $2 to window $1"
}

# Holds a key in the focused game window for $2 seconds.
hold() {
    timeout 10 xdotool keydown "$1"
    sleep "$2"
    timeout 10 xdotool keyup "$1"
}

game_window() {
    local game geometry_
    game=$(window_wait Drive 30)
    geometry_=$(x_geometry "$game")
    [ "${geometry_%%+*}" = 800x600 ] || fail "client area is ${geometry_%%+*}, expected 800x600"
    echo "$game"
}

focus() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || timeout 10 xdotool windowfocus "$1"
}

echo "--- windowed, on a 1024x768 screen"
x_display_start 1024x768 "$work"
program_start
answer "$(window_wait "Start FullScreen?" 30)" Escape
echo "ok: the fullscreen question appears and Escape answers no"
game=$(game_window)
client=$(x_geometry "$game")
echo "ok: windowed client area ${client%%+*}"
sleep 1.5
scene_capture "$client" "$shots/follow.png"
scene_check "$shots/follow.png"
focus "$game"
hold Up 1.5
scene_capture "$client" "$shots/moved.png"
scene_check_moved "$shots/follow.png" "$shots/moved.png"
# The frame reads held keys: hold each across a few frames.
hold F2 0.2
sleep 0.3
scene_capture "$client" "$shots/chase.png"
scene_check_chase "$shots/chase.png"
hold F3 0.2
sleep 0.3
scene_capture "$client" "$shots/overview.png"
scene_check_overview "$shots/overview.png"
timeout 10 xdotool key F12 2>/dev/null || true
program_expect_exit_zero 20 F12

echo "--- closing the window"
program_start
answer "$(window_wait "Start FullScreen?" 30)" Escape
game=$(game_window)
sleep 0.5
"$work/send_close" "$game" || fail "could not ask the window to close"
program_expect_exit_zero 20 "closing the window"

echo "--- fullscreen answer on a 1024x768 screen (no 800x600 mode)"
program_start
answer "$(window_wait "Start FullScreen?" 30)" Return
answer "$(window_wait "Open GL" 30)" Return
echo "ok: the failed mode change offers windowed mode"
game=$(game_window)
echo "ok: windowed after the offer, client area 800x600"
timeout 10 xdotool key --window "$game" F12 2>/dev/null || true
program_expect_exit_zero 20 "F12 after the offer"

program_start
answer "$(window_wait "Start FullScreen?" 30)" Return
answer "$(window_wait "Open GL" 30)" Escape
answer "$(window_wait "ERROR" 30)" Return
echo "ok: declining windowed mode says \"Program Will Now Close.\""
program_expect_exit_zero 20 "declining windowed mode"

echo "--- fullscreen answer on an 800x600 screen"
x_display_start 800x600 "$work"
program_start
answer "$(window_wait "Start FullScreen?" 30)" Return
game=$(game_window)
client=$(x_geometry "$game")
[ "$client" = 800x600+0+0 ] || fail "fullscreen window is $client, expected 800x600+0+0"
echo "ok: fullscreen covers the 800x600 screen"
sleep 1.5
scene_capture "$client" "$shots/fullscreen.png"
scene_check "$shots/fullscreen.png"
timeout 10 xdotool key --window "$game" F12 2>/dev/null || true
program_expect_exit_zero 20 "F12 in fullscreen"

echo "Linux end-to-end test passed."
