#!/usr/bin/env bash
# Runs the Windows tests of BUILD_DIR in LANES lanes that share one queue.
# Usage: scripts/test-lanes.sh BUILD_DIR LANES
# A queue entry is a ctest name pattern; tests tied by a fixture share an entry,
# since ctest would run a fixture's set-up again in every lane that needs it.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1
lanes=$2
work=$build/lanes
rm -rf "$work"
mkdir -p "$work"

# Longest first (as measured under qemu-user), then the rest in ctest's order;
# a test not named here still runs, at the end.
first=(e2e_idle e2e_settings e2e_about e2e_command_line e2e_input_block e2e_run_once e2e_bad_input
       e2e_release e2e_tray FrameworkTest e2e_hotkey 'package_zip|e2e_package|package_manifests' e2e_logo
       DialogLayoutTest)
# Tests that measure time (frame periods to a few milliseconds) run alone once the
# lanes are done: beside other lanes on a busy machine they measure the machine.
solo=(AnimatedPictureTest)
mapfile -t all < <(cd "$build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
queue=$work/queue
declare -A queued=()
: >"$queue"
for t in "${first[@]}"; do
  printf '^(%s)$\n' "$t" >>"$queue"
  IFS='|' read -ra names <<<"$t"
  for name in "${names[@]}"; do queued[$name]=1; done
done
for t in "${solo[@]}"; do queued[$t]=1; done
for t in "${all[@]}"; do
  [ -n "${queued[$t]:-}" ] || printf '^(%s)$\n' "$t" >>"$queue"
done

# Takes the next entry off the queue under a lock; empty when none is left.
take() {
  exec 9>"$queue.lock"
  flock 9
  local line
  line=$(head -n 1 "$queue")
  sed -i 1d "$queue"
  flock -u 9
  printf '%s' "$line"
}

lane() {
  local n=$1
  unset DISPLAY
  export VELODUSK_WINE_RUN=lane$n
  . scripts/wine-env.sh "$build"
  VELODUSK_XVFB=1 velodusk_wine_setup || return 1
  trap velodusk_wine_teardown EXIT
  local status=0 t
  while t=$(take) && [ -n "$t" ]; do
    local t0=$SECONDS
    (cd "$build" && ctest --output-on-failure -R "$t") || status=1
    echo "lane $n: $t in $((SECONDS - t0)) s"
  done
  return $status
}

# What every lane shares is made once, before any lane starts: the binfmt_misc
# entry where 32-bit code is emulated, and the booted prefix each lane copies.
(. scripts/wine-env.sh "$build" && velodusk_binfmt && velodusk_wine_template) || exit 1
pids=()
for n in $(seq "$lanes"); do
  lane "$n" >"$work/lane$n.log" 2>&1 &
  pids+=($!)
done
status=0
for n in $(seq "$lanes"); do
  wait "${pids[$((n - 1))]}" || status=1
  echo "== lane $n"
  cat "$work/lane$n.log"
done
if [ ${#solo[@]} -gt 0 ]; then
  (
    export VELODUSK_WINE_RUN=solo
    unset DISPLAY
    . scripts/wine-env.sh "$build"
    VELODUSK_XVFB=1 velodusk_wine_setup || exit 1
    trap velodusk_wine_teardown EXIT
    IFS='|'
    cd "$build" && ctest --output-on-failure -R "^(${solo[*]})\$"
  ) >"$work/solo.log" 2>&1 || status=1
  echo "== alone"
  cat "$work/solo.log"
fi
exit $status
