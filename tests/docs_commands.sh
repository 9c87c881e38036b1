#!/usr/bin/env bash
# The commands the README and docs/ give, run as written in a fresh clone of this repository
# (its committed HEAD). Each command is first found, word for word, in the document that
# gives it, so this list and the documents cannot drift apart. The commands that scripts/test
# runs itself, and the ones that need a person at the screen, are named at the end with
# where they are checked instead.
#
#   tests/docs_commands.sh [WORK_DIR]     (WORK_DIR: where to clone; a fresh one by default)
#
# It builds the plain build (build/) and the test build's program (build/test) in the clone:
# on two cores, most of an hour.
set -euo pipefail
source_root=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$(mktemp -d)}")
mkdir -p "$work"
rm -rf "$work/drive"
git clone -q "$source_root" "$work/drive"
cd "$work/drive"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2}

# run DOCUMENT EXPECTED_EXIT_CODE COMMAND [OUTPUT_PATTERN]
run() {
    local document=$1 expected=$2 command=$3 pattern=${4:-} code
    grep -qF -- "$command" "$document" || { echo "FAIL: $document no longer gives: $command"; exit 1; }
    set +e
    timeout 3600 bash -c "$command" >"$work/output" 2>&1
    code=$?
    set -e
    if [ "$code" != "$expected" ]; then
        tail -n 30 "$work/output"
        echo "FAIL: $command (in $document) exited with $code, expected $expected"
        exit 1
    fi
    if [ -n "$pattern" ] && ! grep -qE -- "$pattern" "$work/output"; then
        tail -n 30 "$work/output"
        echo "FAIL: $command (in $document) did not say /$pattern/"
        exit 1
    fi
    echo "ok ($code): $command"
}

# The plain build, as the README gives it to someone not on Debian.
run README.md 0 'cmake -S . -B build && cmake --build build && ctest --test-dir build' \
    '100% tests passed'
run docs/packaging.md 0 'man --warnings -l build/drive.6 >/dev/null'

# The test build's program and one test program, as docs/testing.md runs one part.
run docs/testing.md 0 'cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo'
run docs/testing.md 0 'cmake --build build/test -j2 --target drive key_guide_test'
run docs/testing.md 0 'ctest --test-dir build/test -R KeyGuide' '100% tests passed'
run docs/testing.md 0 \
    "build/test/tests/key_guide_test --gtest_filter='KeyGuide.TheReadmeTableHoldsEveryRow'" \
    'PASSED.*1 test'
run docs/testing.md 0 'tests/e2e/linux_e2e.sh build/test/src/app/sdl/drive' 'test passed'

# The program's own commands that need no window; `drive` is the test build's.
run docs/recordings.md 0 'build/test/src/app/sdl/drive --verify tests/recordings/wall_rider.drv'
PATH=$PWD/build/test/src/app/sdl:$PATH
run README.md 0 'drive --help' '^  C  +the next camera'
run README.md 0 'drive --version' '^drive 1\.'
run README.md 0 'drive --tracks' '^esses'

cat <<'EOF'

Not run here:
  scripts/play, scripts/play --web, xvfb-run -a scripts/play, build/src/app/sdl/drive,
  drive --track ..., drive --record/--replay ...: they play in a window or serve the page
    until stopped; the program's window, tracks and recordings are checked end to end by
    tests/e2e/linux_e2e.sh, linux_track_e2e.sh and linux_replay.sh, the page by
    tests/web/web_tests.sh.
  scripts/test and every command of its table in docs/testing.md, scripts/package and the
    package checks in docs/packaging.md, the cross-build in docs/windows.md: scripts/test
    runs each as written.
  sudo apt/dnf/pacman install ..., sudo dpkg ...: they change the machine.
  The Visual Studio and MinGW builds in docs/windows.md: Windows only.
  The bench/ commands in docs/performance.md: measurements, minutes each.
Documents' commands passed.
EOF
