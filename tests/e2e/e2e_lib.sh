# shellcheck shell=bash
# The helpers every end-to-end run of the desktop programs uses (sourced, under
# `set -euo pipefail`). Each run has its own X server on a free display and the program in
# the background; every wait waits for a condition and gives up at a deadline, never for a
# fixed time. Use a function that prints a result as `var=$(function ...)`: a failure inside
# it then ends the run.
#
#   e2e_begin                      a work directory ($e2e_work); clean-up on exit: the
#                                  program, whatever was added to e2e_cleanups, the X server
#   e2e_begin_program PROGRAM      the same, for a run of the program at PROGRAM ($program,
#                                  its full path)
#
# The screenshots' scene checks (scene_checks.sh) come with these helpers.
#   e2e_fail MESSAGE               ends the run, with the program's stderr
#   e2e_note TEXT                  says TEXT now and again in the run's summary at its end,
#                                  passed or failed (a retry, say, that must not go unseen)
#   x_display_start SIZE [XVFB OPTION...]
#                                  a new Xvfb on a display number it picks itself (the
#                                  previous one is stopped first); exports DISPLAY
#   x_display_stop                 stops it (also safe when none runs)
#   x_geometry WINDOW              prints "WIDTHxHEIGHT+X+Y" (absolute) of an X window
#   e2e_start COMMAND...           the program in the background: e2e_pid is its own pid,
#                                  its stderr goes to $e2e_work/program.stderr
#   e2e_running                    whether it still runs
#   e2e_wait_exit SECONDS          waits for it to end; its exit code is then in e2e_code
#   e2e_expect_exit CODE SECONDS WHAT
#                                  fails unless it ends within SECONDS with exit code CODE
#   e2e_stop                       ends it (TERM, then KILL) and reaps it
#   e2e_window TITLE [SECONDS]     prints the id of the viewable window titled exactly TITLE
#                                  (message boxes included), waiting for it
#   e2e_shown TITLE                prints the ids of the viewable windows titled TITLE now;
#                                  fails (with xwininfo's words) when the X server cannot
#                                  be read, so a dead server never reads as "no window"
#   e2e_any_shown TITLE            whether such a window is shown; ends the run when the X
#                                  server cannot be read
#   e2e_focus WINDOW               gives it the keyboard
#   e2e_key WINDOW KEY             focuses the window and types KEY (xdotool key names)
#   e2e_answer TITLE KEY [SECONDS] waits for the window (a message box) titled TITLE, types
#                                  KEY into it and waits for it to go; a key that did not
#                                  reach it (the box had no focus yet) is typed again
#   e2e_until SECONDS CHECK...     runs CHECK until it passes; fails at the deadline with
#                                  what the last CHECK said, and at once when the program
#                                  started has ended (its check passed or not)
#   e2e_hold_until WINDOW KEY SECONDS CHECK...
#                                  holds KEY in the window until CHECK passes: a short press
#                                  can fall between two frames when the renderer stalls

e2e_work=""
e2e_pid=""
e2e_code=""
e2e_cleanups=()
e2e_notes=()
x_display_pid=""

# shellcheck source=scene_checks.sh
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/scene_checks.sh"

e2e_begin_program() {
    # shellcheck disable=SC2034  # the running script's
    program=$(realpath "$1")
    e2e_begin
}

e2e_begin() {
    e2e_work=$(mktemp -d "${TMPDIR:-/tmp}/drive-e2e.XXXXXX")
    : >"$e2e_work/program.stderr"
    trap e2e_end EXIT
    # Stopped from outside (a timeout, Ctrl+C): still clean up.
    trap 'exit 143' TERM
    trap 'exit 130' INT
}

e2e_end() {
    # A program that ended by itself before the run failed: say how it ended.
    if [ -n "$e2e_pid" ] && ! e2e_running; then
        local code=0
        wait "$e2e_pid" || code=$?
        echo "  (the program had ended with exit code $code)" >&2
        e2e_pid=""
    fi
    e2e_stop
    local cleanup
    for cleanup in "${e2e_cleanups[@]}"; do
        $cleanup || true
    done
    x_display_stop
    [ -z "$e2e_work" ] || rm -rf "$e2e_work"
    e2e_work=""
    if [ ${#e2e_notes[@]} -gt 0 ]; then
        echo "--- notes on this run (${#e2e_notes[@]}):"
        printf '%s\n' "${e2e_notes[@]}" | sed 's/^/  /'
    fi
}

e2e_note() {
    e2e_notes+=("$*")
    echo "note: $*" >&2
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$e2e_work" ] && [ -s "$e2e_work/program.stderr" ]; then
        tail -n 20 "$e2e_work/program.stderr" | sed 's/^/  program: /' >&2
    fi
    exit 1
}

x_display_stop() {
    if [ -n "$x_display_pid" ]; then
        kill "$x_display_pid" 2>/dev/null || true
        wait "$x_display_pid" 2>/dev/null || true
        x_display_pid=""
    fi
}

x_display_start() {
    local size=$1 number_file="$e2e_work/display" deadline=$((SECONDS + 10))
    shift
    x_display_stop
    : >"$number_file"
    # -noreset: by default an X server resets itself whenever its last client leaves, and
    # drops a connection still being set up then: a program starting just as one of these
    # scripts' xwininfo or xdotool calls ends fails to connect (SDL then quietly takes its
    # offscreen driver). Two loops of 300 xwininfo calls at once lost 8 to 19% of their
    # connections without it and none with it. A desktop session always keeps a client.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$number_file" \
        2>/dev/null &
    x_display_pid=$!
    until [ -s "$number_file" ]; do
        [ $SECONDS -lt $deadline ] || e2e_fail "Xvfb ($size) did not start within 10 s"
        sleep 0.1
    done
    local number
    number=$(cat "$number_file")
    export DISPLAY=":$number"
    # The number is written once the server listens; wait until it also answers a query.
    until xwininfo -root >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || e2e_fail "Xvfb ($size) does not answer within 10 s"
        sleep 0.1
    done
}

x_geometry() {
    [ -n "$1" ] || e2e_fail "x_geometry: no window"
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF}
        END {printf "%sx%s+%s+%s\n", w, h, x, y}'
}

# A simple command put in the background runs as the shell's own child: $! is the program
# itself (or what it execs, as env and wine do), so the clean-up ends the program and
# `wait` reports its exit code.
e2e_start() {
    e2e_stop
    "$@" >"$e2e_work/program.stdout" 2>"$e2e_work/program.stderr" &
    e2e_pid=$!
}

e2e_running() {
    [ -n "$e2e_pid" ] && kill -0 "$e2e_pid" 2>/dev/null
}

e2e_wait_exit() {
    local limit=$1 deadline=$((SECONDS + $1))
    [ -n "$e2e_pid" ] || e2e_fail "no program was started"
    while e2e_running; do
        [ $SECONDS -lt $deadline ] || e2e_fail "the program did not end within $limit s"
        sleep 0.1
    done
    e2e_code=0
    wait "$e2e_pid" || e2e_code=$?
    e2e_pid=""
}

e2e_expect_exit() {
    local expected=$1 limit=$2 what=$3
    e2e_wait_exit "$limit"
    [ "$e2e_code" = "$expected" ] || e2e_fail "exit code $e2e_code after $what, expected $expected"
    echo "ok: $what ends the program with exit code $expected"
}

e2e_stop() {
    [ -n "$e2e_pid" ] || return 0
    local deadline=$((SECONDS + 5))
    kill "$e2e_pid" 2>/dev/null || true
    while e2e_running && [ $SECONDS -lt $deadline ]; do
        sleep 0.1
    done
    kill -KILL "$e2e_pid" 2>/dev/null || true
    { wait "$e2e_pid"; } 2>/dev/null || true
    e2e_pid=""
}

# SDL's message boxes keep their titles where only xwininfo sees them (xdotool search
# --name does not), so windows are found in the whole tree.
e2e_shown() {
    local errors=$e2e_work/xwininfo.stderr tree ids id info said tries=0
    # A window that goes while the tree is listed fails the listing (Bad Window, Bad
    # Drawable) though the server is well: list again. A server that cannot be reached fails.
    until tree=$(xwininfo -root -tree 2>"$errors"); do
        said=$(cat "$errors")
        tries=$((tries + 1))
        if [ $tries -ge 5 ] || ! xwininfo -root >/dev/null 2>>"$errors"; then
            echo "xwininfo cannot list the windows of display $DISPLAY: $said" >&2
            return 1
        fi
    done
    ids=$(awk -v t="\"$1\":" 'index($0, " " t " ") {print $1}' <<<"$tree")
    for id in $ids; do
        # A window may go between the listing and this query; the server going is a failure.
        if info=$(xwininfo -id "$id" 2>"$errors"); then
            if grep -q "Map State: IsViewable" <<<"$info"; then
                echo "$id"
            fi
        elif ! xwininfo -root >/dev/null 2>"$errors"; then
            said=$(cat "$errors")
            echo "xwininfo cannot reach display $DISPLAY: $said" >&2
            return 1
        fi
    done
}

# Whether a window titled TITLE is shown; ends the run when the X server cannot be read.
e2e_any_shown() {
    local shown
    shown=$(e2e_shown "$1") || e2e_fail "cannot tell which windows are shown"
    [ -n "$shown" ]
}

e2e_window() {
    local title=$1 limit=${2:-30} deadline=$((SECONDS + ${2:-30})) id
    while :; do
        id=$(e2e_shown "$title") || e2e_fail "cannot tell which windows are shown"
        id=${id%%$'\n'*}
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        e2e_running || e2e_fail "the program ended before \"$title\" appeared"
        [ $SECONDS -lt $deadline ] || e2e_fail "no window \"$title\" within $limit s"
        sleep 0.1
    done
}

e2e_focus() {
    [ -n "$1" ] || e2e_fail "no window to focus"
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null ||
        timeout 10 xdotool windowfocus "$1" 2>/dev/null || e2e_fail "could not focus window $1"
}

e2e_key() {
    e2e_focus "$1"
    timeout 10 xdotool key "$2" || e2e_fail "could not type $2 into window $1"
}

# The title counts too: the X server hands a closed box's window id to the next client.
e2e_still_shown() {
    local shown
    shown=$(e2e_shown "$1") || e2e_fail "cannot tell which windows are shown"
    grep -qx "$2" <<<"$shown"
}

e2e_answer() {
    local title=$1 key=$2 box tries deadline
    box=$(e2e_window "$title" "${3:-30}")
    for tries in 1 2 3; do
        e2e_key "$box" "$key"
        deadline=$((SECONDS + 10))
        while e2e_still_shown "$title" "$box" && [ $SECONDS -lt $deadline ]; do
            sleep 0.1
        done
        e2e_still_shown "$title" "$box" || return 0
    done
    e2e_fail "the \"$title\" box is still shown after $key was typed $tries times"
}

# A program started (e2e_start) must still run when a wait's check is done: a picture of a
# window that has gone, or silence from a program that has ended, is no pass.
e2e_still_running() {
    if [ -n "$e2e_pid" ] && ! e2e_running; then
        [ -z "$2" ] || echo "$2" >&2
        e2e_fail "the program ended while waiting: $1"
    fi
}

e2e_until() {
    local limit=$1 deadline=$((SECONDS + $1)) said status
    shift
    while :; do
        status=0
        said=$( ("$@") 2>&1) || status=$?
        e2e_still_running "$*" "$said"
        if [ $status = 0 ]; then
            [ -z "$said" ] || echo "$said"
            return 0
        fi
        if [ $SECONDS -ge $deadline ]; then
            echo "$said" >&2
            e2e_fail "still not so after $limit s: $*"
        fi
        sleep 0.2
    done
}

e2e_hold_until() {
    local window=$1 key=$2 limit=$3 deadline=$((SECONDS + $3)) said passed=no status
    shift 3
    e2e_focus "$window"
    timeout 10 xdotool keydown "$key" || e2e_fail "could not press $key"
    while :; do
        status=0
        said=$( ("$@") 2>&1) || status=$?
        e2e_still_running "$*" "$said"
        if [ $status = 0 ]; then
            passed=yes
            break
        fi
        [ $SECONDS -lt $deadline ] || break
        sleep 0.2
    done
    timeout 10 xdotool keyup "$key" || e2e_fail "could not release $key"
    if [ $passed = no ]; then
        echo "$said" >&2
        e2e_fail "holding $key for $limit s: still not so: $*"
    fi
    [ -z "$said" ] || echo "$said"
}
