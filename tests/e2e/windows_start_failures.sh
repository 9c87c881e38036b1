#!/usr/bin/env bash
# End-to-end test of the Windows program under Wine when it cannot start: on an X server
# without GLX no OpenGL window can be made, so after the fullscreen question (answered No)
# the "ERROR" box reports it, and once it is answered the program ends with exit code 1.
# Usage: windows_start_failures.sh path/to/drive.exe
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

wine_session_begin
echo "--- an X server without GLX"
wine_display_start 1024x768 -extension GLX
wine_prefix_create
wine_program_start "$exe"
wine_key "$(wine_window_wait "Start FullScreen?" 120)" n
wine_key "$(wine_window_wait ERROR 60)" Return
code=$(wine_program_wait 30)
[ "$code" = 1 ] || wine_fail "exit code $code after the failed GL set-up, expected 1"
echo "ok: the failed GL set-up is reported in a box and ends the program with exit code 1"
echo "Windows start-failure test passed."
