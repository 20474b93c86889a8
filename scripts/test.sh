#!/usr/bin/env bash
# Installs what is needed, builds both targets and runs every test: native unit
# tests under ASan/UBSan, the Windows tests and end-to-end tests under Wine + Xvfb,
# and a short fuzzing run of the GIF scanner.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh all

echo "== native tests"
(cd build/native && ctest --output-on-failure -j"$(nproc 2>/dev/null || echo 2)")

echo "== Windows tests under Wine"
. scripts/wine-env.sh build/win
velodusk_binfmt
if velodusk_emulated; then echo "32-bit side: under qemu-user"; else echo "32-bit side: native"; fi
# The Windows and end-to-end tests run in lanes, one more than the cores (many
# cases wait on timers and idle minutes rather than compute). Each lane has an
# Xvfb display, a Wine prefix and a Wine server of its own, so input and hot keys
# on one desktop never reach another, and takes the next test from one queue,
# longest first, until the queue is empty. Every lane runs to the end; any failure
# fails the run.
lanes=${VELODUSK_LANES:-$(( $(nproc 2>/dev/null || echo 2) + 1 ))}
bash scripts/test-lanes.sh build/win "$lanes" || exit $?

echo "== fuzzing smoke run"
bash scripts/fuzz-gif.sh 20
echo "all tests passed"
