#!/usr/bin/env bash
# Measures the Linux program, unchanged, in a window on a private X server (Mesa's software
# GL) through a preload probe around the buffer swap: the frame period's median and 99th
# percentile, the CPU time per frame, the time from the answer to the start-up question to
# the first frame, and the resident memory after 1,000 and after 10,000 frames.
# Usage: linux_frame_period.sh path/to/drive [frames]   (at least 2000, default 10000)
set -euo pipefail
program=$(realpath "$1")
frames=${2:-10000}
[ "$frames" -ge 2000 ] || { echo "frames: at least 2000 (1000 to settle, then the rest)" >&2; exit 2; }
here=$(dirname "$(realpath "$0")")
# shellcheck source=../tests/e2e/e2e_lib.sh
source "$here/../tests/e2e/e2e_lib.sh"

e2e_begin
work=$e2e_work
cc -O2 -shared -fPIC -o "$work/swap_probe.so" "$here/swap_probe.c" -ldl

x_display_start 1024x768
e2e_start env DRIVE_PROBE_LOG="$work/probe.log" LD_PRELOAD="$work/swap_probe.so" "$program"
box=$(e2e_window "Start FullScreen?" 30)
e2e_key "$box" Escape
game=$(e2e_window Drive 30)

# One frame about every 15 ms: wait for the frames with a bound of twice that. The log is
# buffered: stop a little past the goal.
enough_frames() {
    local count
    count=$(grep -c '^swap ' "$work/probe.log" 2>/dev/null) || count=0
    [ "$count" -ge $((frames + 200)) ]
}
e2e_until $((frames * 30 / 1000 + 30)) enough_frames
e2e_key "$game" F12
e2e_expect_exit 0 30 F12 >/dev/null

log="$work/probe.log"
swaps=$(grep -c '^swap ' "$log")
[ "$swaps" -ge "$frames" ] || e2e_fail "too few frames: $swaps"
# Periods between successive swaps 1 to $frames, sorted.
awk -v goal="$frames" '$1 == "swap" && $2 <= goal {if ($2 > 1) print ($3 - last) / 1e6; last = $3}' \
    "$log" | sort -g >"$work/periods"
summary='{p[NR] = $1} END {
        printf "%s over %d periods: median %.3f, p99 %.3f, min %.3f, max %.3f\n",
            what, NR, p[int((NR + 1) / 2)], p[int(0.99 * NR + 0.5)], p[1], p[NR]}'
awk -v what="frame period ms (swap to swap)" "$summary" "$work/periods"
# The same from the moments the swaps were called: the frame timer's pace without the
# swap's own variation.
awk -v goal="$frames" '$1 == "swap" && $2 <= goal {if ($2 > 1) print ($5 - last) / 1e6; last = $5}' \
    "$log" | sort -g >"$work/called"
awk -v what="frame period ms (swap call to swap call)" "$summary" "$work/called"
awk -v goal="$frames" '
    $1 == "start" {start = $2}
    $1 == "answer" {answer = $2}
    $1 == "swap" && $2 == 1 {first = $3}
    $1 == "swap" && $2 == 1000 {t1000 = $3; cpu1000 = $4}
    $1 == "swap" && $2 == goal {tgoal = $3; cpugoal = $4}
    $1 == "rss" {rss[$2] = $3}
    END {
        printf "mean frame period ms: %.3f\n", (tgoal - first) / 1e6 / (goal - 1)
        printf "CPU time per frame ms: %.3f (whole process, frames 1000 to %d)\n",
            (cpugoal - cpu1000) / 1e6 / (goal - 1000), goal
        printf "start to the answered question ms: %.1f; answer to the first frame ms: %.1f\n",
            (answer - start) / 1e6, (first - answer) / 1e6
        printf "resident memory KB: after 1000 frames %d, after %d frames %d (growth %d)\n",
            rss[1000], goal, rss[goal], rss[goal] - rss[1000]
        printf "resident memory KB every 1000 frames:"
        for (i = 1000; i <= goal; i += 1000) printf " %d", rss[i]
        printf "\n"
    }' "$log"
