#!/usr/bin/env bash
# Inside the build root: builds the x86-64 programs, installs them into a
# program folder inside a Wine prefix (resources/install/install.sh) and plays
# the example project in the desktop player; on a virtual display it saves a
# screenshot and ends the player.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${ORVENDEL_OUT:-$src/out}/x86_64
bash "$src/scripts/build.sh" x86_64 >/dev/null
export WINE_HOME=${WINE_HOME:-/tmp/wine-run-home}
source "$src/scripts/wine-session.sh"

program_dir=$(bash "$src/resources/install/install.sh" "$out" | tail -n1)
example=$(ls "$program_dir"/Examples/*.kve 2>/dev/null | head -n1 || true)

cd "$program_dir"
wine Brontalu.exe ${example:+"$(winepath -w "$example")"} &
player=$!
if [ -n "${SHOW_ON_DISPLAY:-}" ]; then
  wait "$player"
else
  sleep "${RUN_SECONDS:-8}"
  shot=$src/out/screenshot.png
  wine "$out/tests/screenshot.exe" "$(winepath -w "$shot")"
  kill "$player" 2>/dev/null || true
  echo "screenshot: ${shot#$src/} in the work tree"
fi
