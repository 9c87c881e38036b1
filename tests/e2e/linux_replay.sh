#!/usr/bin/env bash
# The Linux program records a drive and plays it back: a drive played with --record (forward,
# then the overview camera) verifies as the same drive; --replay plays it in the window,
# switching to the overview as the player did, and when it ends the last frame stays on the
# screen until F12, with no difference reported.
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
recording_started=$SECONDS
e2e_start "$program" --record "$recording"
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
e2e_until 30 scene_shows_start_view follow
e2e_hold_until "$game" Up 30 scene_shows_moved_from follow
e2e_hold_until "$game" F3 30 scene_shows_overview
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 while recording"
# The replay plays the ticks as the drive did, at the pace the machine allows: it comes to the
# overview about as long after its start as the drive did, longer on a busy machine.
replay_limit=$((2 * (SECONDS - recording_started) + 30))

status=0
answer=$("$program" --verify "$recording") || status=$?
if [ "$status" != 0 ] || [[ $answer != *"the same drive"* ]]; then
    e2e_fail "the recording does not verify (exit code $status): $answer"
fi
echo "ok: recorded, and it verifies: $answer"

echo "--- replaying"
e2e_start "$program" --replay "$recording"
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
e2e_until "$replay_limit" scene_shows_overview
echo "ok: the replay switches to the overview camera as the drive did"
e2e_until 120 frame_holds
echo "ok: at the end of the replay the last frame stays"
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 after the replay"
if grep -q differs "$e2e_work/program.stderr"; then
    e2e_fail "the replay reported a difference: $(cat "$e2e_work/program.stderr")"
fi
echo "Linux record and replay test passed."
