# Running the Windows program under Wine on a private X server: sourced by the Windows
# end-to-end test and the frame-period measurement. Every wait is bounded; `wine_session_end`
# (run on exit) stops the Wine server of our own prefix and our own X server only.
#
#   wine_session_begin            fresh Wine prefix and working directory
#   wine_display_start 1024x768 [XVFB OPTION...]
#                                 a new X server on a free display (stops the previous one)
#   wine_program_start drive.exe  the program in the background; wine_program_wait gives its code
#   wine_window_wait TITLE        the X window of a top-level Wine window with that exact title
#   wine_key WINDOW KEY           focus the window and type a key (wine_hold: hold it down)

# shellcheck source=x_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_display.sh"

wine_session_dir=""
wine_program_pid=""

wine_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wine_session_begin() {
    wine_session_dir=$(mktemp -d "${TMPDIR:-/tmp}/drive-wine.XXXXXX")
    export WINEPREFIX="$wine_session_dir/prefix"
    export WINEARCH=win64
    export WINEDEBUG=-all
    # No .NET or HTML engine: nothing here needs them and Wine would offer to install them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    trap wine_session_end EXIT
}

wine_session_end() {
    wine_server_stop
    x_display_stop
    [ -n "$wine_session_dir" ] && rm -rf "$wine_session_dir"
    wine_session_dir=""
}

wine_server_stop() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        timeout 30 wineserver -k 2>/dev/null || true
        timeout 30 wineserver -w 2>/dev/null || true
    fi
}

# Starts Xvfb with one screen of the given size on a free display, with any further Xvfb
# options given (see x_display.sh).
wine_display_start() {
    wine_server_stop
    x_display_start "$1" "$wine_session_dir" "${@:2}"
}

# Creates the prefix (on the current display). Unmanaged windows keep message boxes and exit
# quick without a window manager.
wine_prefix_create() {
    timeout 300 wine wineboot --init >/dev/null 2>&1 || wine_fail "wineboot --init failed"
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
        wine_fail "could not set the X11 driver's Managed key"
}

wine_program_start() {
    local exe=$1
    rm -f "$wine_session_dir/exit_code"
    (
        set +e
        timeout 300 wine "$exe" >/dev/null 2>"$wine_session_dir/program.stderr"
        echo $? >"$wine_session_dir/exit_code"
    ) &
    wine_program_pid=$!
}

# Waits (at most $1 seconds) for the program to end and prints its exit code.
wine_program_wait() {
    local limit=$1 waited=0
    until [ -s "$wine_session_dir/exit_code" ]; do
        [ $waited -ge $((limit * 10)) ] && wine_fail "the program did not end within $limit s"
        sleep 0.1
        waited=$((waited + 1))
    done
    wait "$wine_program_pid" 2>/dev/null || true
    cat "$wine_session_dir/exit_code"
}

# The pattern that matches exactly the title $1.
wine_title_pattern() {
    printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\\.*^$?+(){}|]/\\&/g')"
}

# Prints the X window id of the visible window titled exactly $1, waiting at most $2 seconds.
wine_window_wait() {
    local title=$1 limit=${2:-60} waited=0 id
    while :; do
        id=$(xdotool search --onlyvisible --name "$(wine_title_pattern "$title")" 2>/dev/null |
            head -n 1 || true)
        [ -n "$id" ] && break
        [ -s "$wine_session_dir/exit_code" ] &&
            wine_fail "the program ended (code $(cat "$wine_session_dir/exit_code")) before \"$title\" appeared"
        [ $waited -ge $((limit * 10)) ] && wine_fail "no window \"$title\" within $limit s"
        sleep 0.1
        waited=$((waited + 1))
    done
    echo "$id"
}

wine_focus() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || timeout 10 xdotool windowfocus "$1"
}

# Focuses the window and types one key into it.
wine_key() {
    wine_focus "$1"
    timeout 10 xdotool key "$2" || wine_fail "could not type $2"
}

# Focuses the window and holds a key down for $3 seconds.
wine_hold() {
    wine_focus "$1"
    timeout 10 xdotool keydown "$2" || wine_fail "could not press $2"
    sleep "$3"
    timeout 10 xdotool keyup "$2" || wine_fail "could not release $2"
}

# Prints the id of the window's client area: Wine gives a GL window's client area its own
# X child window.
wine_client_window() {
    xwininfo -id "$1" -children | awk '/^ +0x[0-9a-f]+ / {print $1; exit}'
}
