#!/usr/bin/env bash
# End-to-end test of the Linux program under Xvfb with Mesa's software GL, each X server on
# a free display, every wait bounded:
#   windowed (1024x768 screen): the question, an 800x600 client area, the scene in the
#     screenshots, Up moves the view, F2, C and F3 change the camera, F12 ends with exit code 0;
#   closing the window ends with exit code 0;
#   fullscreen answer on a 1024x768 screen: no 800x600 mode, windowed mode is offered (yes:
#     a window; no: "Program Will Now Close." and exit code 0);
#   fullscreen answer on an 800x600 screen: the whole screen, the scene in it.
# Usage: linux_e2e.sh path/to/drive
# With DRIVE_E2E_SHOTS=DIR the screenshots are kept in DIR.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_begin_program "$1"
scene_shots=${DRIVE_E2E_SHOTS:-$e2e_work/shots}
mkdir -p "$scene_shots"
cc -O -o "$e2e_work/send_close" "$here/send_close.c" -lX11 || e2e_fail "could not build send_close"

# Prints the game window's id once it shows an 800x600 client area.
game_window() {
    local game geometry
    game=$(e2e_window Drive 30)
    geometry=$(x_geometry "$game")
    [ "${geometry%%+*}" = 800x600 ] || e2e_fail "client area is ${geometry%%+*}, expected 800x600"
    echo "$game"
}

echo "--- windowed, on a 1024x768 screen"
x_display_start 1024x768
e2e_start "$program"
e2e_answer "Start FullScreen?" Escape 30
echo "ok: the fullscreen question appears and Escape answers no"
game=$(game_window)
scene_client=$(x_geometry "$game")
echo "ok: windowed client area ${scene_client%%+*}"
e2e_until 30 scene_shows_start_view follow
e2e_hold_until "$game" Up 30 scene_shows_moved_from follow
# The frame reads held keys: each camera key is held until its view shows.
e2e_hold_until "$game" F2 30 scene_shows_chase
# C is a press, not a hold: one tap steps from Chase to the next camera, Overview.
e2e_key "$game" c
e2e_until 30 scene_shows_overview
echo "ok: C steps from the chase camera to the overview"
e2e_hold_until "$game" F2 30 scene_shows_chase
e2e_hold_until "$game" F3 30 scene_shows_overview
e2e_key "$game" F12
e2e_expect_exit 0 20 F12

echo "--- closing the window"
e2e_start "$program"
e2e_answer "Start FullScreen?" Escape 30
game=$(game_window)
"$e2e_work/send_close" "$game" || e2e_fail "could not ask the window to close"
e2e_expect_exit 0 20 "closing the window"

echo "--- fullscreen answer on a 1024x768 screen (no 800x600 mode)"
e2e_start "$program"
e2e_answer "Start FullScreen?" Return 30
e2e_answer "Open GL" Return 30
echo "ok: the failed mode change offers windowed mode"
game=$(game_window)
echo "ok: windowed after the offer, client area 800x600"
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 after the offer"

e2e_start "$program"
e2e_answer "Start FullScreen?" Return 30
e2e_answer "Open GL" Escape 30
e2e_answer ERROR Return 30
echo "ok: declining windowed mode says \"Program Will Now Close.\""
e2e_expect_exit 0 20 "declining windowed mode"

echo "--- fullscreen answer on an 800x600 screen"
x_display_start 800x600
e2e_start "$program"
e2e_answer "Start FullScreen?" Return 30
game=$(game_window)
scene_client=$(x_geometry "$game")
[ "$scene_client" = 800x600+0+0 ] ||
    e2e_fail "fullscreen window is $scene_client, expected 800x600+0+0"
echo "ok: fullscreen covers the 800x600 screen"
e2e_until 30 scene_shows_start_view fullscreen
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 in fullscreen"

echo "Linux end-to-end test passed."
