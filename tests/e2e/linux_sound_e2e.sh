#!/usr/bin/env bash
# End-to-end test of the Linux program's sound, under Xvfb with SDL's disk audio driver, which
# writes what the program plays to a file as a device would play it (in real time):
#   idling is heard, and accelerating is louder than idling;
#   M silences it and M again brings it back;
#   a minimised (unmapped) window is silent;
#   with no audio driver that works the game starts, drives and ends with 0 as before, and
#   says once on stderr that it has no sound.
# Usage: linux_sound_e2e.sh path/to/drive
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_begin_program "$1"
scene_shots="$e2e_work/shots"
mkdir -p "$scene_shots"
sound="$e2e_work/sound.raw"
sound_seconds=0.25  # seconds of the newest samples each check reads

# RMS of the newest samples; fails while fewer than a window's worth have been written.
sound_level() {
    local said
    said=$(python3 "$here/sound_level.py" "$sound" "$sound_seconds")
    [ "${said#* }" -gt 0 ] || { echo "no samples yet"; return 1; }
    echo "${said%% *}"
}
sound_above() {
    local level
    level=$(sound_level) || return 1
    awk -v l="$level" -v floor="$1" 'BEGIN { exit !(l > floor) }' || { echo "level $level"; return 1; }
    echo "ok: level $level, above $1"
}
sound_silent() {
    local level
    level=$(sound_level) || return 1
    [ "$level" = 0.0 ] || { echo "level $level"; return 1; }
}

x_display_start 1024x768
e2e_start env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$program"
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
e2e_until 30 scene_shows_start_view follow

echo "--- idling, then accelerating"
e2e_until 30 sound_above 100
idle=$(sound_level)
echo "ok: idling at level $idle"
louder=$(awk -v l="$idle" 'BEGIN { print l * 1.5 }')
e2e_hold_until "$game" Up 30 sound_above "$louder"
echo "ok: accelerating is louder than idling by half as much again"

echo "--- M mutes and unmutes"
e2e_key "$game" m
e2e_until 10 sound_silent
echo "ok: silent after M"
e2e_key "$game" m
e2e_until 10 sound_above 100
echo "ok: heard again after a second M"

echo "--- minimised"
timeout 10 xdotool windowunmap "$game" || e2e_fail "could not unmap the window"
e2e_until 10 sound_silent
echo "ok: silent while minimised"
timeout 10 xdotool windowmap "$game" || e2e_fail "could not map the window again"
e2e_until 10 sound_above 100
echo "ok: heard again once restored"
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12"

echo "--- no audio driver that works"
e2e_start env SDL_AUDIODRIVER=no-such-driver "$program"
e2e_answer "Start FullScreen?" Escape 30
game=$(e2e_window Drive 30)
scene_client=$(x_geometry "$game")
e2e_until 30 scene_shows_start_view follow
e2e_hold_until "$game" Up 30 scene_shows_moved_from follow
e2e_key "$game" F12
e2e_expect_exit 0 20 "F12 without sound"
said=$(grep -c "^drive: no sound" "$e2e_work/program.stderr" || true)
[ "$said" = 1 ] || e2e_fail "said \"no sound\" $said times on stderr, expected once"
echo "ok: plays silent without sound, says so once, ends with 0"

echo "Linux sound end-to-end test passed."
