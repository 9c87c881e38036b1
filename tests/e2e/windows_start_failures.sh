#!/usr/bin/env bash
# End-to-end test of the Windows program under Wine when it cannot start: on an X server
# without GLX no OpenGL window can be made, so after the fullscreen question (answered No)
# the "ERROR" box reports it, and once it is answered the program ends with exit code 1.
# Usage: windows_start_failures.sh path/to/drive.exe
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

wine_session_begin
echo "--- an X server without GLX"
wine_display_start 1024x768 -extension GLX
wine_prefix_create
wine_program_start "$exe"
e2e_answer "Start FullScreen?" n 120
e2e_answer ERROR Return 60
e2e_expect_exit 1 30 "the failed GL set-up, reported in a box,"
echo "Windows start-failure test passed."
