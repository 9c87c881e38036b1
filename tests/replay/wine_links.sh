#!/usr/bin/env bash
# The Windows program under Wine, with no window, verifies drive links made elsewhere (by the
# Linux program's --share, by the web page's "Share this drive") as the same drive, and
# refuses a broken one with exit code 2 and its character.
#
#   tests/replay/wine_links.sh path/to/drive.exe LINK_FILE...
set -euo pipefail
exe=$(realpath "$1")
shift
here=$(dirname "$(realpath "$0")")
# shellcheck source=../e2e/e2e_lib.sh
source "$here/../e2e/e2e_lib.sh"
# shellcheck source=../e2e/wine_session.sh
source "$here/../e2e/wine_session.sh"

wine_session_headless

for file in "$@"; do
    link=$(head -n 1 "$file")
    status=0
    answer=$(timeout 120 wine "$exe" --verify "$link" 2>&1) || status=$?
    answer=${answer//$'\r'/}
    [ "$status" = 0 ] || e2e_fail "$file: the link verified with exit code $status: $answer"
    [[ $answer == "the drive link: the same drive: "* ]] || e2e_fail "$file: the answer: $answer"
    echo "ok: $file (${#link} characters): $answer"
done

status=0
answer=$(timeout 120 wine "$exe" --verify '#drive=1.AB!C' 2>&1) || status=$?
[ "$status" = 2 ] || e2e_fail "a broken link verified with exit code $status: $answer"
[[ $answer == *"the drive link, character 12: '!' that a drive link cannot hold"* ]] ||
    e2e_fail "a broken link's answer: $answer"
echo "ok: a broken link: exit code 2, ${answer//$'\r'/}"
echo "Drive links under Wine passed."
