#!/usr/bin/env bash
# Inside the build root: builds both architectures and runs every test of the
# x86-64 build under Wine.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# ORVENDEL_ARCHS=x86_64 skips the i686 build while iterating. Only the x86-64
# tests can run here, so the i686 build makes just what the product ships.
for arch in ${ORVENDEL_ARCHS:-x86_64 i686}; do
  if [ "$arch" = x86_64 ]; then bash "$src/scripts/build.sh" "$arch"
  else bash "$src/scripts/build.sh" "$arch" shipped; fi
done
source "$src/scripts/wine-session.sh"
cd "${ORVENDEL_OUT:-$src/out}/x86_64"

# A test that fails, crashes or hangs is run again, up to twice, so that one
# bad run does not stop the whole command; but a test that passes only on a
# retry is a failing test on a busy machine, so every such test is listed at
# the end with how its first run ended and the last lines it printed.
runs=Testing/runs
failed_list=Testing/Temporary/LastTestsFailed.log
rm -rf "$runs" "$failed_list"
mkdir -p "$runs"

# The names of the tests that failed in the last run, one a line.
last_failed() {
  [ -f "$failed_list" ] && cut -d: -f2- "$failed_list" || true
}

# The status line of TEST in the log of a run and the last lines it printed.
first_failure() {
  awk -v name="$2" '
    function flush() { n = count < 15 ? count : 15; for (i = count - n + 1; i <= count; i++) print "    " kept[i % 15] }
    $0 ~ "^ *[0-9]+/[0-9]+ +Test +#[0-9]+: " && $0 ~ ": " name " " { inside = 1; count = 0; print "  " $0; next }
    inside && ($0 ~ /^ *Start +[0-9]+: / || $0 ~ /^ *[0-9]+\/[0-9]+ +Test +#/ || $0 ~ /^[0-9]+% tests passed/) { flush(); inside = 0 }
    inside { count++; kept[count % 15] = $0 }
    END { if (inside) flush() }
  ' "$1"
}

# New tests start only while the machine's load (its one-minute average) is
# below twice its cores: on a machine that other work keeps busy, the tests
# wait for room instead of all starting at once and running into their time
# limits. ctest starts none while the load stays at the limit, even when none
# of ours runs, and says nothing of it: the wait is told once a minute.
# ORVENDEL_TEST_LOAD sets another limit (0: none).
cores=$(nproc)
test_load=${ORVENDEL_TEST_LOAD:-$((2 * cores))}
load_limit=()
[ "$test_load" -gt 0 ] && load_limit=(--test-load "$test_load")

tell_waits() {
  local pause=
  trap '[ -z "$pause" ] || kill "$pause" 2>/dev/null; exit 0' TERM
  while :; do
    sleep 60 >/dev/null 2>&1 &
    pause=$!
    wait "$pause"
    read -r load _ </proc/loadavg
    awk -v load="$load" -v limit="$test_load" 'BEGIN { exit !(load >= limit) }' &&
      echo "== load $load at the limit of $test_load: new tests wait"
  done
}

run_ctest() {
  local teller=
  if [ "$test_load" -gt 0 ]; then
    tell_waits &
    teller=$!
  fi
  local result=0
  ctest -j "$cores" "${load_limit[@]}" --output-on-failure "$@" || result=$?
  [ -z "$teller" ] || kill "$teller" 2>/dev/null || true
  return "$result"
}

status=0
run_ctest --output-log "$runs/1.log" "$@" || status=$?
first_failed=$([ "$status" -ne 0 ] && last_failed || true)
for run in 2 3; do
  [ "$status" -ne 0 ] && [ -n "$(last_failed)" ] || break
  echo "== run $run of the tests that failed: $(last_failed | tr '\n' ' ')"
  status=0
  run_ctest --rerun-failed --output-log "$runs/$run.log" "$@" || status=$?
done
still_failing=$([ "$status" -ne 0 ] && last_failed || true)

retried=()
while IFS= read -r name; do
  [ -n "$name" ] || continue
  grep -qxF -- "$name" <<<"$still_failing" || retried+=("$name")
done <<<"$first_failed"
if [ "${#retried[@]}" -gt 0 ]; then
  echo
  echo "== ${#retried[@]} test program(s) passed only on a retry; their first run:"
  for name in "${retried[@]}"; do first_failure "$runs/1.log" "$name"; done
fi
exit "$status"
