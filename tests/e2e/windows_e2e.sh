#!/usr/bin/env bash
# End to end test of the Windows program under Wine, each X server on a free display (and,
# before it, the program's one resource):
#   windowed (1024x768 screen): the question, an 800x600 client area, the scene in the
#     screenshots, Up moves the view, F2 and F3 change the camera, F12 ends it with exit
#     code 0, and so does Alt+F4;
#   fullscreen answer on a 1024x768 screen: the mode change fails, windowed mode is offered
#     (yes: a window; no: "Program Will Now Close." and exit code 0);
#   fullscreen answer on an 800x600 screen: a borderless 800x600 window at (0, 0).
# Usage: windows_e2e.sh path/to/drive.exe
# With DRIVE_E2E_SHOTS=DIR the screenshots are kept in DIR.
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

caption="Drive"
question="Start FullScreen?"
offer="Open GL"

# The client area of the game window: prints its geometry after checking its size.
client_geometry() {
    local client geometry
    client=$(wine_client_window "$1")
    [ -n "$client" ] || e2e_fail "the game window has no client window"
    geometry=$(x_geometry "$client")
    [ "${geometry%%+*}" = 800x600 ] || e2e_fail "client area is ${geometry%%+*}, expected 800x600"
    echo "$geometry"
}

# The sprite is bitmap (type 2) 107, US English (1033), holding res/sprite.bmp without its
# 14-byte file header (the icon and the version are the program's other resources).
sprite=$(tail -c +15 "$here/../../res/sprite.bmp" | sha256sum | cut -d ' ' -f 1)
resources=$(python3 "$here/pe_resources.py" "$exe")
grep -qx "2 107 1033 $sprite" <<<"$resources" ||
    e2e_fail "resources of the program: '$resources', expected bitmap 107 (1033) of the sprite"
echo "ok: the sprite is bitmap resource 107, language 1033"

wine_session_begin
scene_shots=${DRIVE_E2E_SHOTS:-$e2e_work/shots}
mkdir -p "$scene_shots"

echo "--- windowed, on a 1024x768 screen"
wine_display_start 1024x768
wine_prefix_create
wine_program_start "$exe"
e2e_answer "$question" n 120
echo "ok: the fullscreen question appears and No answers it"
game=$(e2e_window "$caption" 60)
scene_client=$(client_geometry "$game")
outer=$(x_geometry "$game")
[ "${outer%%+*}" != 800x600 ] || e2e_fail "the windowed game window has no frame"
echo "ok: windowed client area ${scene_client%%+*} inside a ${outer%%+*} window"
e2e_until 60 scene_shows_start_view still
e2e_hold_until "$game" Up 60 scene_shows_moved_from still
# The frame reads held keys: each camera key is held until its view shows.
e2e_hold_until "$game" F2 60 scene_shows_chase
e2e_hold_until "$game" F3 60 scene_shows_overview
e2e_key "$game" F12
e2e_expect_exit 0 30 F12

echo "--- closing with Alt+F4 (the system's own close command)"
wine_program_start "$exe"
e2e_answer "$question" n 60
game=$(e2e_window "$caption" 60)
e2e_key "$game" alt+F4
e2e_expect_exit 0 30 Alt+F4

echo "--- fullscreen answer on a 1024x768 screen (no 800x600 mode)"
wine_program_start "$exe"
e2e_answer "$question" y 60
e2e_answer "$offer" y 60
echo "ok: the failed mode change offers windowed mode"
game=$(e2e_window "$caption" 60)
scene_client=$(client_geometry "$game")
echo "ok: windowed after the offer, client area ${scene_client%%+*}"
e2e_key "$game" F12
e2e_expect_exit 0 30 "F12 after the offer"

wine_program_start "$exe"
e2e_answer "$question" y 60
e2e_answer "$offer" n 60
e2e_answer ERROR Return 60
echo "ok: declining windowed mode says \"Program Will Now Close.\""
e2e_expect_exit 0 30 "declining windowed mode"

echo "--- fullscreen answer on an 800x600 screen"
wine_display_start 800x600
wine_program_start "$exe"
e2e_answer "$question" y 120
game=$(e2e_window "$caption" 60)
outer=$(x_geometry "$game")
[ "$outer" = 800x600+0+0 ] || e2e_fail "fullscreen window is $outer, expected 800x600+0+0"
scene_client=$(client_geometry "$game")
[ "$scene_client" = 800x600+0+0 ] ||
    e2e_fail "fullscreen client area is $scene_client, expected the whole window"
echo "ok: fullscreen is a borderless 800x600 window at (0, 0)"
e2e_until 60 scene_shows_start_view fullscreen
e2e_key "$game" F12
e2e_expect_exit 0 30 "F12 in fullscreen"

echo "Windows end-to-end test passed."
