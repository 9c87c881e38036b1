# A private X server for the end-to-end runs, sourced by the Linux and Windows tests:
#   x_display_start SIZE DIR [XVFB OPTION...]
#                              a new Xvfb on a display number it picks itself (the previous one
#                              is stopped first), its number kept in DIR; exports DISPLAY
#   x_display_stop             stops it (also safe when none runs)
#   x_geometry WINDOW          prints "WIDTHxHEIGHT+X+Y" (absolute) of an X window

x_display_pid=""

x_display_stop() {
    if [ -n "$x_display_pid" ]; then
        kill "$x_display_pid" 2>/dev/null || true
        wait "$x_display_pid" 2>/dev/null || true
        x_display_pid=""
    fi
}

x_display_start() {
    local size=$1 number_file="$2/display.$1" waited=0
    shift 2
    x_display_stop
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$number_file" 2>/dev/null &
    x_display_pid=$!
    until [ -s "$number_file" ]; do
        if [ $waited -ge 100 ]; then
            echo "FAIL: Xvfb ($size) did not start within 10 s" >&2
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    export DISPLAY=":$(cat "$number_file")"
}

x_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF}
        END {printf "%sx%s+%s+%s\n", w, h, x, y}'
}
