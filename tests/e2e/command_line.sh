#!/usr/bin/env bash
# The Linux program's command line, as a table: --help and --version answer on standard
# output with code 0, --verify answers for a recording, anything else is refused on one line of standard error naming the
# argument, with code 2. None of them may open a window: the runs have no display, so a
# program that tried would end with code 1 and "cannot open the display" instead.
# Usage: command_line.sh path/to/drive VERSION
set -euo pipefail
program=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/drive-args.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# row EXPECTED_CODE STDOUT_PATTERN STDERR_PATTERN ARGUMENT...
# Patterns are extended regular expressions matched against the whole output ('' = empty).
row() {
    local code=$1 out_pattern=$2 err_pattern=$3 status=0
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$program" "$@" \
        >"$work/out" 2>"$work/err" || status=$?
    check "$*" "$code" "$status" "$out_pattern" "$err_pattern"
}

check() {
    local what=$1 code=$2 status=$3 out_pattern=$4 err_pattern=$5 problem=""
    [ "$status" = "$code" ] || problem="exit code $status, expected $code"
    matches "$work/out" "$out_pattern" || problem+="${problem:+; }standard output: $(head -c 300 "$work/out")"
    matches "$work/err" "$err_pattern" || problem+="${problem:+; }standard error: $(head -c 300 "$work/err")"
    if [ -n "$problem" ]; then
        echo "FAIL: drive $(printf '%q ' "${what}")-> $problem" >&2
        failures=$((failures + 1))
    else
        echo "ok: drive $(printf '%q' "$what") -> $code"
    fi
}

# True when the whole file matches the pattern (an empty pattern wants an empty file).
matches() {
    if [ -z "$2" ]; then
        [ ! -s "$1" ]
    else
        python3 -c 'import re, sys
sys.exit(0 if re.fullmatch(sys.argv[2], open(sys.argv[1], encoding="utf-8", errors="replace").read(), re.S) else 1)' "$1" "$2"
    fi
}

v=${version//./\\.}
refused() { printf 'drive: %s\\n' "$1"; }

row 0 "drive $v\n" '' --version
row 0 'Usage: drive \[--help \| --version \| --tracks\]\n.*F12 +quit.*--version +show the version and exit\n.*--track NAME\|FILE\n.*--verify FILE .*\(2\).*\nExit code: .* 3 when the drive.s recording could not be\nwritten whole\.\n' '' --help
row 2 '' "$(refused "unknown argument '--fullscreen' \\(try drive --help\\)")" --fullscreen
row 2 '' "$(refused "unknown argument '-h' \\(try drive --help\\)")" -h
row 2 '' "$(refused "unknown argument '--VERSION' \\(try drive --help\\)")" --VERSION
row 2 '' "$(refused "unknown argument '' \\(try drive --help\\)")" ''
row 2 '' "$(refused "unexpected argument '--help' after --version")" --version --help
row 2 '' "$(refused "unexpected argument 'x' after --help")" --help x y
# A control character cannot break the message over two lines; a space is no control character.
row 2 '' "$(refused "unknown argument 'two words' \\(try drive --help\\)")" 'two words'
row 2 '' "$(refused "--record needs a FILE \\(try drive --help\\)")" --record
row 2 '' "$(refused "--verify needs a FILE \\(try drive --help\\)")" --verify ''
row 2 '' "$(refused "unknown argument 'x' \\(try drive --help\\)")" --replay a.rec x
row 2 '' "$(refused "--verify cannot come with --record")" --record a.rec --verify b.rec
row 2 '' "$(refused "--replay takes the track its recording names, not --track")" --track speedway --replay a.rec
# Recordings are checked before any window: a file that is missing or not a recording is
# refused on one line naming it and the byte, a recorded drive verifies with no display.
printf 'GIF89a' >"$work/picture.gif"
row 2 '' "drive: cannot read $work/missing.rec: No such file or directory\n" --verify "$work/missing.rec"
row 2 '' "drive: $work/picture.gif: byte 0: not a drive recording [^\n]*\n" --verify "$work/picture.gif"
row 2 '' "drive: $work/picture.gif: byte 0: not a drive recording [^\n]*\n" --replay "$work/picture.gif"
recordings=$(cd "$(dirname "$0")/../recordings" && pwd)
row 0 "$recordings/wall_rider.drv: the same drive: 8000 ticks, 125 states checked, final state $(cat "$recordings/wall_rider.hash"); format 1 has no end block, so whether the file is whole cannot be checked\n" '' --verify "$recordings/wall_rider.drv"
row 0 "$recordings/weaving_driver.drv: the same drive: 4000 ticks, 63 states checked, final state $(cat "$recordings/weaving_driver.hash"); whole: its end block agrees\n" '' --verify "$recordings/weaving_driver.drv"
# Cut after its last whole block (its end block and the 32 ticks before gone): the same drive
# to there, then cut short, with the byte, and code 2.
head -c $((4887 - 13 - 41)) "$recordings/weaving_driver.drv" >"$work/cut.drv"
row 2 "$work/cut.drv: the same drive: 3968 ticks, 62 states checked, final state [0-9a-f]{16}\n" "drive: $work/cut.drv: byte 4833: cut short after tick 3968 \\(the recording has no end block\\)\n" --verify "$work/cut.drv"

row 2 '' "$(refused "unknown argument 'two\\\\x0Alines\\\\x1B' \\(try drive --help\\)")" $'two\nlines\e'

# The tracks: listed, and a track that cannot be driven refused before any window opens,
# naming the file, the line and column and the fault.
row 0 'original +Original: [^\n]+\n(.+\n){3,}grand-tour +Grand Tour: [^\n]+\n' '' --tracks
row 2 '' "$(refused "unexpected argument 'x' after --tracks")" --tracks x
row 2 '' "$(refused "--track needs a track's name or a file \\(drive --tracks lists the names\\)")" --track
row 2 '' "$(refused "--track needs a track's name or a file \\(drive --tracks lists the names\\)")" --track=
row 2 '' "$(refused "unknown argument 'x' \\(try drive --help\\)")" --track original x
row 2 '' "$(refused "speedwya: no built-in track of that name \\(drive --tracks lists them\\) and no such file")" --track speedwya
{ printf '# name: open\nR-L\n^.|\nr-.\n'; printf '\n%.0s' {1..13}; } >"$work/open.txt"
row 2 '' "$(refused "$work/open.txt: line 3, column 3: the road leaves south into an empty tile")" --track "$work/open.txt"
row 2 '' "$(refused "$work/open.txt: line 3, column 3: the road leaves south into an empty tile")" "--track=$work/open.txt"
row 2 '' "$(refused "$work/none.txt: cannot be opened: No such file or directory")" --track "$work/none.txt"
head -c 70000 /dev/zero | tr '\0' '#' >"$work/large.txt"
row 2 '' "$(refused "$work/large.txt: the file is larger than 64 KB")" --track "$work/large.txt"
row 2 '' "$(refused "$work: cannot be read: Is a directory")" --track "$work"

# An answer that cannot be written is a failure, not a success.
status=0
env -u DISPLAY timeout 20 "$program" --version >/dev/full 2>"$work/err" || status=$?
: >"$work/out"
check "--version >/dev/full" 1 "$status" '' 'drive: cannot write the answer: .*\n'

[ "$failures" -eq 0 ] || { echo "$failures command line case(s) failed" >&2; exit 1; }
echo "Command line test passed."
