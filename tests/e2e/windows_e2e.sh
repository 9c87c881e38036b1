#!/usr/bin/env bash
# End to end test of the Windows program under Wine, each X server on a free display (and,
# before it, the program's one resource):
#   windowed (1024x768 screen): the question, an 800x600 client area, the scene in the
#     screenshots, Up moves the view, F12 ends it with exit code 0, and so does Alt+F4;
#   fullscreen answer on a 1024x768 screen: the mode change fails, windowed mode is offered;
#   fullscreen answer on an 800x600 screen: a borderless 800x600 window at (0, 0).
# Usage: windows_e2e.sh path/to/drive.exe
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"
# shellcheck source=scene_checks.sh
source "$here/scene_checks.sh"

caption="Drive"
question="Start FullScreen?"
offer="Open GL"

expect_exit_zero() {
    local what=${1:-F12} code
    code=$(wine_program_wait 30)
    [ "$code" = 0 ] || wine_fail "exit code $code after $what, expected 0"
    echo "ok: $what ends the program with exit code 0"
}

# The client area of the game window: prints its geometry after checking its size.
client_geometry() {
    local client
    client=$(wine_client_window "$1")
    [ -n "$client" ] || wine_fail "the game window has no client window"
    local geometry
    geometry=$(x_geometry "$client")
    [ "${geometry%%+*}" = 800x600 ] || wine_fail "client area is ${geometry%%+*}, expected 800x600"
    echo "$geometry"
}

# The sprite is bitmap (type 2) 107, US English (1033), holding res/sprite.bmp without its
# 14-byte file header (the icon and the version are the program's other resources).
sprite=$(tail -c +15 "$here/../../res/sprite.bmp" | sha256sum | cut -d ' ' -f 1)
resources=$(python3 "$here/pe_resources.py" "$exe")
grep -qx "2 107 1033 $sprite" <<<"$resources" ||
    wine_fail "resources of the program: '$resources', expected bitmap 107 (1033) of the sprite"
echo "ok: the sprite is bitmap resource 107, language 1033"

wine_session_begin
shots="$wine_session_dir/shots"
mkdir -p "$shots"

echo "--- windowed, on a 1024x768 screen"
wine_display_start 1024x768
wine_prefix_create
wine_program_start "$exe"
box=$(wine_window_wait "$question" 120)
echo "ok: the fullscreen question appears"
wine_key "$box" n
game=$(wine_window_wait "$caption" 60)
client=$(client_geometry "$game")
outer=$(x_geometry "$game")
[ "${outer%%+*}" != 800x600 ] || wine_fail "the windowed game window has no frame"
echo "ok: windowed client area ${client%%+*} inside a ${outer%%+*} window"
sleep 2
scene_capture "$client" "$shots/still.png"
scene_check "$shots/still.png"
wine_hold "$game" Up 1.5
scene_capture "$client" "$shots/moved.png"
scene_check_moved "$shots/still.png" "$shots/moved.png"
wine_key "$game" F12
expect_exit_zero

echo "--- closing with Alt+F4 (the system's own close command)"
wine_program_start "$exe"
wine_key "$(wine_window_wait "$question" 60)" n
wine_key "$(wine_window_wait "$caption" 60)" alt+F4
expect_exit_zero Alt+F4

echo "--- fullscreen answer on a 1024x768 screen (no 800x600 mode)"
wine_program_start "$exe"
wine_key "$(wine_window_wait "$question" 60)" y
box=$(wine_window_wait "$offer" 60)
echo "ok: the failed mode change offers windowed mode"
wine_key "$box" y
game=$(wine_window_wait "$caption" 60)
client=$(client_geometry "$game")
echo "ok: windowed after the offer, client area ${client%%+*}"
wine_key "$game" F12
expect_exit_zero

echo "--- fullscreen answer on an 800x600 screen"
wine_display_start 800x600
wine_program_start "$exe"
wine_key "$(wine_window_wait "$question" 120)" y
game=$(wine_window_wait "$caption" 60)
outer=$(x_geometry "$game")
[ "$outer" = 800x600+0+0 ] || wine_fail "fullscreen window is $outer, expected 800x600+0+0"
client=$(client_geometry "$game")
[ "$client" = 800x600+0+0 ] || wine_fail "fullscreen client area is $client, expected the whole window"
echo "ok: fullscreen is a borderless 800x600 window at (0, 0)"
sleep 1
scene_capture "$client" "$shots/fullscreen.png"
scene_check "$shots/fullscreen.png"
wine_key "$game" F12
expect_exit_zero

echo "Windows end-to-end test passed."
