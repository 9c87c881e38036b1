#!/usr/bin/env bash
# End-to-end test of the Linux program on a track file, under Xvfb: with --track FILE the
# minimap shows that file's track tile by tile (and the original track's would not pass), the
# view is the game's usual start view, and F12 ends with exit code 0.
# Usage: linux_track_e2e.sh path/to/drive
# With DRIVE_E2E_SHOTS=DIR the screenshots are kept in DIR.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
tracks=$(realpath "$here/../../res/tracks")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_begin_program "$1"
scene_shots=${DRIVE_E2E_SHOTS:-$e2e_work/shots}
mkdir -p "$scene_shots"

# A track file of the player's, written in CRLF as some editors do.
track="$e2e_work/my track.txt"
sed 's/$/\r/' "$tracks/octagon.txt" >"$track"

minimap_shows() {
    scene_capture "$scene_client" "$scene_shots/track.png" &&
        python3 "$here/minimap_tiles.py" "$scene_shots/track.png" "$1"
}

x_display_start 1024x768
e2e_start "$program" --track "$track"
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
[ "${scene_client%%+*}" = 800x600 ] || e2e_fail "client area is ${scene_client%%+*}"
e2e_until 30 minimap_shows "$track"
# The check tells the tracks apart: the same picture is not the original track (exit code 1;
# 2 would be a file it could not read).
status=0
python3 "$here/minimap_tiles.py" "$scene_shots/track.png" "$tracks/original.txt" 2>/dev/null ||
    status=$?
[ "$status" = 1 ] ||
    e2e_fail "the minimap check of the original track on this picture ended with $status, expected 1"
echo "ok: the minimap is not the original track's"
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 on a track file"

echo "Linux track end-to-end test passed."
