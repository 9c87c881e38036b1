#!/usr/bin/env bash
# The Linux program records a drive and plays it back: a drive played with --record (forward,
# then the overview camera) verifies as the same drive, whole; --replay plays it in the window,
# switching to the overview as the player did, and when it ends the last frame stays on the
# screen until F12, with no difference reported. The recording cut after a block replays
# saying it is cut short. A recording into a full disk is said once and the drive goes on to
# F12, which then ends the program with exit code 3. The drive's link (--share) verifies as
# the same drive, and --replay plays it to the same end.
# Usage: linux_replay.sh path/to/drive
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_begin_program "$1"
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
e2e_start "$program" --record "$recording" --share=http://127.0.0.1/drive/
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
if [ "$status" != 0 ] || [[ $answer != *"the same drive"*"whole: its end block agrees"* ]]; then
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
e2e_until "$replay_limit" scene_shows_overview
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

echo "--- replaying the recording cut after its first block"
# A block is 64 ticks, or fewer when a second passed first: its count is its first byte.
first_block=$(od -An -tu1 -j307 -N1 "$recording" | tr -d ' ')
head -c $((307 + 1 + first_block + 8)) "$recording" >"$e2e_work/cut.drv"
e2e_start "$program" --replay "$e2e_work/cut.drv"
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
rm -f "$scene_shots/held-before.png"
e2e_until 60 frame_holds
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 after the cut recording's replay"
said=$(cat "$e2e_work/program.stderr")
[[ $said == *"cut.drv: byte $((307 + 1 + first_block + 8)): cut short after tick $first_block (the recording has no end block); it plays to there"* ]] ||
    e2e_fail "the cut recording's replay does not say it is cut short: $said"
echo "ok: a recording cut short replays to where it stops and says so: $said"

echo "--- recording into a full disk"
e2e_start "$program" --record /dev/full
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
e2e_hold_until "$game" Up 30 scene_shows_moved_from follow
e2e_key "$game" F12
e2e_expect_exit 3 20 "F12 after a recording that could not be written"
said=$(grep /dev/full "$e2e_work/program.stderr" || true)
[ "$said" = "drive: recording to /dev/full stopped: No space left on device; the drive goes on unrecorded" ] ||
    e2e_fail "a recording that cannot be written is not said once: $said"
echo "ok: the full disk is said once, the drive goes on: $said"
echo "Linux record and replay test passed."
