#!/usr/bin/env bash
# The Windows program under Wine, with no window: every recorded drive verifies as the same
# drive with `drive.exe --verify`, a file that is not a recording gets exit code 2 and its
# one line, and the own sine and cosine hash as on Linux (replay_check.exe).
#
#   tests/replay/wine_replays.sh path/to/drive.exe path/to/replay_check.exe
set -euo pipefail
exe=$(realpath "$1")
check=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=../e2e/e2e_lib.sh
source "$here/../e2e/e2e_lib.sh"
# shellcheck source=../e2e/wine_session.sh
source "$here/../e2e/wine_session.sh"

wine_session_headless

"$here/check_replays.sh" drives timeout 120 wine "$exe"

printf 'GIF89a' >"$e2e_work/picture.gif"
status=0
answer=$(timeout 120 wine "$exe" --verify "$e2e_work/picture.gif" 2>&1) || status=$?
[ "$status" = 2 ] || e2e_fail "a picture verified with exit code $status: $answer"
[[ $answer == *"picture.gif: byte 0: not a drive recording"* ]] ||
    e2e_fail "a picture's answer: $answer"
echo "ok: a file that is no recording: exit code 2, $answer"

"$here/check_replays.sh" trig timeout 300 wine "$check"
