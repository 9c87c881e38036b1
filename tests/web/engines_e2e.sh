#!/usr/bin/env bash
# The page end to end in three browser engines, the same steps in each (engines_e2e_test.js):
# headless Chromium, Firefox ESR and WebKitGTK. Firefox and WebKitGTK draw WebGL 2 only on an
# X display, so each runs on a private Xvfb; Firefox plays its sound into a private
# PulseAudio's null sink (with no audio device its audio context never runs). The pictures go
# to SHOTS_DIR/ENGINE.
#
#   tests/web/engines_e2e.sh SITE_DIR VERSION SHOTS_DIR [ENGINE...]
#                                             (default: chromium firefox webkit)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../e2e/e2e_lib.sh
source "$here/../e2e/e2e_lib.sh"
site=$(realpath "$1")
version=$2
shots=$(realpath -m "$3")
shift 3
engines=("$@")
[ $# -gt 0 ] || engines=(chromium firefox webkit)
tracks=$(realpath "$here/../../res/tracks")

e2e_begin

pulse_pid=""
pulse_stop() {
    [ -z "$pulse_pid" ] || kill "$pulse_pid" 2>/dev/null || true
}
e2e_cleanups+=(pulse_stop)
# A sound server of the run's own, with one null sink and no other device; clients find it
# through PULSE_SERVER.
export PULSE_RUNTIME_PATH="$e2e_work/pulse"
mkdir -p "$PULSE_RUNTIME_PATH"
pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --disable-shm \
    --load="module-null-sink sink_name=drive_test" \
    --load="module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
    >"$e2e_work/pulse.log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
deadline=$((SECONDS + 20))
until pactl info >/dev/null 2>&1; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$pulse_pid" 2>/dev/null; then
        cat "$e2e_work/pulse.log" >&2
        e2e_fail "the private PulseAudio did not start"
    fi
    sleep 0.1
done
echo "ok: a private PulseAudio with a null sink"

for engine in "${engines[@]}"; do
    echo "--- the page in $engine"
    x_display_start 1280x1024
    started=$SECONDS
    # A run takes 1 to 2 minutes (4 on a machine busy with other work).
    timeout 480 node "$here/engines_e2e_test.js" "$engine" "$site" "$version" "$shots" "$tracks"
    echo "$engine: $((SECONDS - started)) s"
done
