#!/usr/bin/env bash
# End-to-end test of the Linux program when it cannot start, every wait bounded:
#   on an X server without GLX: the fullscreen question (answered No), then the "ERROR" box
#     of the failed GL set-up with no game window left, answered, and exit code 1;
#   with no display at all: the reason on stderr and exit code 1.
# Usage: linux_start_failures.sh path/to/drive
set -euo pipefail
program=$(realpath "$1")
script=$(realpath "$0")
here=$(dirname "$script")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_begin

echo "--- an X server without GLX"
x_display_start 1024x768 -extension GLX
e2e_start "$program"
e2e_answer "Start FullScreen?" Escape 30
box=$(e2e_window ERROR 30)
! e2e_any_shown Drive || e2e_fail "the game window is still shown with the failure"
e2e_key "$box" Return
e2e_expect_exit 1 30 "the failed GL set-up, reported in a box,"
x_display_stop

echo "--- no display"
mkdir -m 700 "$e2e_work/runtime"
e2e_start env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$e2e_work/runtime" \
    "$program"
e2e_expect_exit 1 30 "no display"
grep -q -e "Program Will Now Close." -e "cannot open the display" "$e2e_work/program.stderr" ||
    e2e_fail "nothing on stderr says why the program stopped"
echo "ok: without a display the program says so on stderr"

echo "Linux start-failure test passed."
