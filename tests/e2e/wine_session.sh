# shellcheck shell=bash
# Running the Windows program under Wine on a private X server: sourced (after e2e_lib.sh)
# by the Windows end-to-end tests and the frame-period measurement.
#
#   wine_session_begin            e2e_begin, and a fresh Wine prefix of our own in it; the
#                                 clean-up stops that prefix's Wine server only
#   wine_display_start SIZE [XVFB OPTION...]
#                                 x_display_start, after stopping the Wine server (its
#                                 windows belong to the old display)
#   wine_prefix_create            initialises the prefix on the current display
#   wine_session_headless         all three, for a run with no window of its own (a plain
#                                 1024x768 display: Wine still wants one)
#   wine_client_window WINDOW     prints the id of the X window of the client area
#   wine_program_start EXE        e2e_start for the Windows program, until its first box
#                                 shows: e2e_code is then the exit code Windows gives it
# Its windows, boxes included, are found with e2e_window. Under Wine `n` answers a yes/no
# box with No and `y` with Yes.

wine_session_begin() {
    e2e_begin
    export WINEPREFIX="$e2e_work/prefix"
    export WINEARCH=win64
    export WINEDEBUG=${WINEDEBUG:--all}
    # No .NET or HTML engine: nothing here needs them and Wine would offer to install them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    e2e_cleanups+=(wine_server_stop)
}

wine_server_stop() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        timeout 30 wineserver -k 2>/dev/null || true
        timeout 30 wineserver -w 2>/dev/null || true
    fi
}

wine_display_start() {
    e2e_stop
    wine_server_stop
    x_display_start "$@"
}

wine_session_headless() {
    wine_session_begin
    wine_display_start 1024x768
    wine_prefix_create
}

# Unmanaged windows keep message boxes and exit quick without a window manager. Making the
# prefix is the test's set-up, not the program under test: a failed wineboot (once in about
# sixty runs on a loaded machine) is reported, and tried once more in a fresh prefix.
wine_prefix_create() {
    local log=$e2e_work/wineboot.log code=0 try said
    for try in 1 2; do
        code=0
        timeout 300 wine wineboot --init >"$log" 2>&1 || code=$?
        [ $code != 0 ] || break
        said=$(tail -n 5 "$log")
        e2e_note "wineboot --init failed (try $try, status $code): $said"
        wine_server_stop
        rm -rf "$WINEPREFIX"
    done
    [ $code = 0 ] || e2e_fail "wineboot --init failed twice"
    code=0
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >"$log" 2>&1 ||
        code=$?
    if [ $code != 0 ]; then
        said=$(tail -n 5 "$log")
        e2e_fail "could not set the X11 driver's Managed key (status $code): $said"
    fi
}

# The program runs under `start /wait`, which ends with the program's exit code as Windows
# reports it to whoever started it. The status of the program's own Unix process can say
# otherwise: when a process has ended for Windows but its Unix side is still in its clean-up
# (the GL driver's destructors) a second later, as on a loaded machine, Wine kills it
# (SIGKILL, status 137). e2e_pid is start's process; the clean-up's `wineserver -k` ends
# the program if it still runs.
#
# Every run of the program begins with the fullscreen question, so this waits for that box.
# Now and then, on a loaded machine, a Wine process ends at once with status 1 before its
# first window, with nothing on stderr (once in about forty starts in whole test runs,
# never in a hundred starts in loops): Wine's start-up, not the program's. The program is
# then started once more, and the first try's exit code and output go into the run's
# summary (e2e_note), so a program that itself crashes at start now and then is seen; a
# second such end fails the run.
wine_program_start() {
    local exe=$1 question="Start FullScreen?" try deadline out err note
    for try in 1 2; do
        e2e_start wine start /wait /unix "$exe"
        deadline=$((SECONDS + 120))
        while ! e2e_any_shown "$question" && e2e_running; do
            [ $SECONDS -lt $deadline ] || e2e_fail "no window \"$question\" within 120 s"
            sleep 0.1
        done
        e2e_running && return 0
        e2e_wait_exit 5
        out=$(tail -n 20 "$e2e_work/program.stdout")
        err=$(tail -n 20 "$e2e_work/program.stderr")
        note="$exe ended with exit code $e2e_code before its first box (try $try of 2)"
        note+=$'\n'"stdout: ${out:-(none)}"$'\n'"stderr: ${err:-(none)}"
        e2e_note "$note"
    done
    e2e_fail "the program ended twice before \"$question\" appeared"
}

# Wine gives a GL window's client area its own X child window.
wine_client_window() {
    [ -n "$1" ] || e2e_fail "wine_client_window: no window"
    xwininfo -id "$1" -children | awk '/^ +0x[0-9a-f]+ / {print $1; exit}'
}
