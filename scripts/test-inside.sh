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

status=0
ctest -j "$(nproc)" --output-on-failure --output-log "$runs/1.log" "$@" || status=$?
first_failed=$([ "$status" -ne 0 ] && last_failed || true)
for run in 2 3; do
  [ "$status" -ne 0 ] && [ -n "$(last_failed)" ] || break
  echo "== run $run of the tests that failed: $(last_failed | tr '\n' ' ')"
  status=0
  ctest -j "$(nproc)" --output-on-failure --rerun-failed --output-log "$runs/$run.log" "$@" || status=$?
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
