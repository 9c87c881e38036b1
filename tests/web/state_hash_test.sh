#!/usr/bin/env bash
# The scripted drive gives the same state hash, bit for bit, natively and as wasm under node.
#
#   tests/web/state_hash_test.sh NATIVE_PROGRAM WASM_JS [FRAMES]
set -euo pipefail
native=$1 wasm=$2 frames=${3:-200000}

expected=$(timeout 120 "$native" "$frames")
got=$(timeout 300 node "$wasm" "$frames")
echo "native: $expected"
echo "wasm:   $got"
[ "$got" = "$expected" ] || { echo "FAIL: the wasm drive differs from the native one" >&2; exit 1; }
echo "ok: the same state after $frames frames"
