#!/usr/bin/env bash
# The Linux program records a drive and plays it back: a drive played with --record (forward,
# then the overview camera) verifies as the same drive; --replay plays it in the window,
# switching to the overview as the player did, and when it ends the last frame stays on the
# screen until F12, with no difference reported. The same drive's link (--share) verifies as
# the same drive, and --replay plays it to the same end.
# Usage: linux_replay.sh path/to/drive
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source=scene_checks.sh
source "$here/scene_checks.sh"

e2e_begin
scene_shots=$e2e_work/shots
mkdir -p "$scene_shots"
recording=$e2e_work/drive.drv

# The last frame holds: this capture is the same picture as the one before it, taken on the
# previous try of the wait (while the game runs the exhaust never stands still).
frame_holds() {
    scene_capture "$scene_client" "$scene_shots/held-now.png" || return 1
    local same=1
    if [ -f "$scene_shots/held-before.png" ]; then
        same=$(compare -metric AE "$scene_shots/held-before.png" "$scene_shots/held-now.png" \
            null: 2>&1) || true
    fi
    mv "$scene_shots/held-now.png" "$scene_shots/held-before.png"
    [ "$same" = 0 ]
}

x_display_start 1024x768
echo "--- recording"
e2e_start "$program" --record "$recording" --share=http://127.0.0.1/drive/
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
e2e_until 30 scene_shows_start_view follow
e2e_hold_until "$game" Up 30 scene_shows_moved_from follow
e2e_hold_until "$game" F3 30 scene_shows_overview
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 while recording"

status=0
answer=$("$program" --verify "$recording") || status=$?
if [ "$status" != 0 ] || [[ $answer != *"the same drive"* ]]; then
    e2e_fail "the recording does not verify (exit code $status): $answer"
fi
echo "ok: recorded, and it verifies: $answer"

link=$(cat "$e2e_work/program.stdout")
if [[ $link != "http://127.0.0.1/drive/#drive=1."* ]]; then
    e2e_fail "--share printed no link: $link"
fi
status=0
linked=$("$program" --verify "$link") || status=$?
if [ "$status" != 0 ] || [[ $linked != "the drive link: the same drive: "* ]]; then
    e2e_fail "the drive's link does not verify (exit code $status): $linked"
fi
echo "ok: its link (${#link} characters) verifies: $linked"
if [ -n "${DRIVE_LINK_OUT:-}" ]; then
    printf '%s\n' "$link" >"$DRIVE_LINK_OUT"
fi

echo "--- replaying"
e2e_start "$program" --replay "$recording"
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
e2e_until 60 scene_shows_overview
echo "ok: the replay switches to the overview camera as the drive did"
e2e_until 120 frame_holds
echo "ok: at the end of the replay the last frame stays"
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 after the replay"
if grep -q differs "$e2e_work/program.stderr"; then
    e2e_fail "the replay reported a difference: $(cat "$e2e_work/program.stderr")"
fi

echo "--- replaying its link"
e2e_start "$program" --replay "#${link#*\#}"
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
e2e_until 60 scene_shows_overview
rm -f "$scene_shots/held-before.png"
e2e_until 120 frame_holds
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 after the link's replay"
if grep -q differs "$e2e_work/program.stderr"; then
    e2e_fail "the link's replay reported a difference: $(cat "$e2e_work/program.stderr")"
fi
echo "ok: the link's fragment plays to its end in the window"
echo "Linux record and replay test passed."
