#!/usr/bin/env bash
# Every recorded drive in tests/recordings verifies as the same drive, ending in the state
# stored beside it; and the own sine and cosine hash to the value stored there. PROGRAM is a
# command line that takes --verify FILE (drive, drive.exe under wine, the node checker), or
# --trig-hash with `trig`.
#
#   tests/replay/check_replays.sh drives PROGRAM...
#   tests/replay/check_replays.sh trig PROGRAM...
set -euo pipefail
here=$(cd "$(dirname "$0")/../recordings" && pwd)
mode=$1
shift
failures=0

# A stored hash is 16 hex digits: an empty or cut file would match any answer.
stored_hash() {
    local hash
    hash=$(cat "$1")
    [[ $hash =~ ^[0-9a-f]{16}$ ]] || { echo "FAIL: $1 holds no state hash: '$hash'" >&2; exit 1; }
    echo "$hash"
}

if [ "$mode" = trig ]; then
    expected=$(stored_hash "$here/trig.hash")
    got=$("$@" --trig-hash)
    echo "$got"
    case $got in
        *"hash $expected"*) echo "ok: the own sine and cosine hash to $expected" ;;
        *) echo "FAIL: the own sine and cosine hash differently (stored $expected)" >&2; exit 1 ;;
    esac
    exit 0
fi

for recording in "$here"/*.drv; do
    name=$(basename "$recording" .drv)
    expected=$(stored_hash "$here/$name.hash")
    status=0
    got=$("$@" --verify "$recording" 2>&1) || status=$?
    if [ "$status" -eq 0 ] && [[ $got == *"the same drive"*"final state $expected"* ]]; then
        echo "ok: $name: $got"
    else
        echo "FAIL: $name (exit code $status, want 0 and final state $expected): $got" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || { echo "$failures recorded drive(s) differ" >&2; exit 1; }
