#!/usr/bin/env bash
# Measures the Windows program's frame period under Wine: the time between successive buffer
# swaps of a windowed run on a private X server, taken from Wine's relay trace of
# gdi32.SwapBuffers (millisecond timestamps). The program itself is unchanged.
# Usage: wine_frame_period.sh path/to/drive.exe [seconds]
set -euo pipefail
exe=$(realpath "$1")
seconds=${2:-20}
here=$(dirname "$(realpath "$0")")
# shellcheck source=../tests/e2e/e2e_lib.sh
source "$here/../tests/e2e/e2e_lib.sh"
# shellcheck source=../tests/e2e/wine_session.sh
source "$here/../tests/e2e/wine_session.sh"

wine_session_begin
wine_display_start 1024x768
wine_prefix_create
timeout 60 wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d gdi32.SwapBuffers /f \
    >/dev/null 2>&1 || e2e_fail "could not limit the relay trace to SwapBuffers"

WINEDEBUG=-all,+timestamp,+relay wine_program_start "$exe"
box=$(e2e_window "Start FullScreen?" 120)
e2e_key "$box" n
game=$(e2e_window "Drive" 60)
# The run's length is what is measured: this wait is the measurement, not a guess.
sleep "$seconds"
e2e_key "$game" F12
e2e_expect_exit 0 30 F12 >/dev/null

grep -a 'Call gdi32.SwapBuffers' "$e2e_work/program.stderr" | cut -d: -f1 |
    python3 -c '
import statistics, sys
t = [float(line) for line in sys.stdin]
if len(t) < 100:
    sys.exit("too few frames: %d" % len(t))
d = sorted((b - a) * 1000 for a, b in zip(t, t[1:]))
print("frames %d, frame period ms: median %.1f, mean %.2f, p99 %.1f, min %.1f, max %.1f"
      % (len(t), statistics.median(d), (t[-1] - t[0]) * 1000 / len(d),
         d[int(0.99 * (len(d) - 1))], d[0], d[-1]))'
