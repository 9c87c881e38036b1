#!/usr/bin/env bash
# The web build's tests, in Debian's headless Chromium driven by puppeteer-core (pinned in
# tests/web/package-lock.json; it never downloads a browser):
#   the build's minifier on a small page (minify_test.js);
#   the hooks the tests read (the frames, the car, the sound's analyser) in their own site only,
#   none in the site as it is served, built beside it in build/web-served (test_hooks_test.js);
#   the GL probe page's pixel checks, first on recorded samples and on wrong ones;
#   the scripted drive's state hash, wasm under node against NATIVE_DRIVE (built natively),
#   and the hash of a minute of its sound against sound_hash_drive beside it;
#   the page end to end (page_e2e_test.js), and its sound (page_sound_test.js);
#   the page through a phone's life: its WebGL context lost and given back, sound that
#   cannot run, a freeze (page_lifecycle_test.js);
#   the recorded drives and the own sine and cosine's hash, wasm under node;
#   recorded drives in the page: saved and verified by NATIVE_PROGRAM (the Linux drive), and
#   a desktop recording watched in the page;
#   drive links in the page: shared, verified by NATIVE_PROGRAM, watched in a fresh page and
#   said to be the same drive (the link is kept in build/web-test/page.link for Wine);
#   the page's tracks: chooser, editor, files and links (tracks_e2e_test.js);
#   the page on phones and tablets, by touch (touch_e2e_test.js);
#   the page installed and offline, and a new build taking over (offline_e2e_test.js);
#   the page end to end in the three engines, Chromium, Firefox ESR and WebKitGTK, the same
#   steps in each (engines_e2e.sh, engines_e2e_test.js).
# Builds the web programs into build/web-test, with the tests' hooks. With DRIVE_E2E_SHOTS=DIR
# the page's screenshots are kept in DIR.
#
#   tests/web/web_tests.sh path/to/native/state_hash_drive path/to/native/drive
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$(realpath "$1")
native_program=$(realpath "$2")
build=build/web-test

scripts/install-deps chromium imagemagick python3
# Firefox and WebKitGTK draw WebGL 2 only on an X display (Xvfb, with xdotool for Firefox's
# clicks); Firefox plays its sound into a private PulseAudio.
scripts/install-deps firefox-esr webkit2gtk-driver pulseaudio pulseaudio-utils xvfb xdotool \
    x11-utils
# node and npm from Debian unless the machine already has them from elsewhere.
command -v node >/dev/null || scripts/install-deps nodejs
command -v npm >/dev/null || scripts/install-deps npm

# The tests' site has the hooks they read (web_test_hooks.cpp, test_hooks.js); the site as it
# is served, built beside it, must have none of them.
DRIVE_WEB_CMAKE_ARGS=-DDRIVE_WEB_TEST_HOOKS=ON scripts/build-web "$build/site" "$build" \
    drive_web_site gl_probe state_hash_drive_web sound_hash_drive_web replay_check_web
scripts/build-web build/web-served/site build/web-served drive_web_site
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

echo "--- the build's minifier"
emscripten_root=$(em-config EMSCRIPTEN_ROOT)
node tests/web/minify_test.js "$emscripten_root/third_party/terser/terser.js"

echo "--- the tests' hooks only in the tests' site"
node tests/web/test_hooks_test.js build/web-served/site "$build/site"

echo "--- GL probe page: its check on recorded and wrong samples, then the page"
node tests/web/gl_probe_checks_test.js
timeout 120 node tests/web/gl_probe_test.js "$build/probe"

echo "--- the scripted drive, native and wasm"
tests/web/state_hash_test.sh "$native" "$build/tests/web/state_hash_drive.js" 200000
echo "--- a minute of the scripted drive's sound, native and wasm"
native_sound=$(dirname "$native")
tests/web/state_hash_test.sh "$native_sound/sound_hash_drive" "$build/tests/web/sound_hash_drive.js" 4000

echo "--- the recorded drives and the own sine and cosine, wasm under node"
tests/replay/check_replays.sh drives timeout 120 node "$build/tests/web/replay_check.js"
tests/replay/check_replays.sh trig timeout 300 node "$build/tests/web/replay_check.js"

echo "--- recorded drives in the page"
work=$(mktemp -d)
# The first ten blocks of a desktop recording, cut short there: ten seconds to watch.
# The layout as the format's header states it: the header, then blocks of a count, the keys and
# an 8-byte hash.
layout() { sed -n "s/^constexpr int $1 = \([0-9]*\);/\1/p" src/replay/recording_format.h; }
header_size=$(layout recordingHeaderSize)
block_ticks=$(layout recordingBlockTicks)
[ -n "$header_size" ] && [ -n "$block_ticks" ] || { echo "the recording's layout not found" >&2; exit 1; }
head -c $((header_size + 10 * (1 + block_ticks + 8))) tests/recordings/weaving_driver.drv \
    >"$work/desktop.drv"
timeout 300 node tests/web/page_recordings_test.js "$build/site" "$native_program" \
    "$work/desktop.drv" "$work"
rm -rf "$work"

echo "--- drive links in the page"
timeout 300 node tests/web/page_links_test.js "$build/site" "$native_program" "$build/page.link"

echo "--- the page end to end"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
shots=${DRIVE_E2E_SHOTS:-$(mktemp -d)}
timeout 300 node tests/web/page_e2e_test.js "$build/site" "$version" "$shots"
echo "--- the page's sound"
timeout 300 node tests/web/page_sound_test.js "$build/site"
echo "--- the page through a phone's life"
work=$(mktemp -d)
timeout 300 node tests/web/page_lifecycle_test.js "$build/site" "$native_program" "$work"
rm -rf "$work"

echo "--- the page's tracks"
timeout 300 node tests/web/tracks_e2e_test.js "$build/site" "$shots" res/tracks/original.txt

echo "--- the page on phones and tablets"
timeout 600 node tests/web/touch_e2e_test.js "$build/site" "$shots"

echo "--- the page installed and offline"
timeout 300 node tests/web/offline_e2e_test.js "$build/site" "$version"

echo "--- the page in Chromium, Firefox ESR and WebKitGTK"
tests/web/engines_e2e.sh "$build/site" "$version" "$shots"
[ -n "${DRIVE_E2E_SHOTS:-}" ] || rm -rf "$shots"
