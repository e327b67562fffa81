#!/usr/bin/env bash
# Inside the build root: builds the x86-64 programs, installs them into a
# program folder inside a Wine prefix (resources/install/install.sh) and plays
# the example project in the desktop player; on a virtual display it saves a
# screenshot and ends the player.
#
# Wine has no shell desktop (no Progman window with its icon list view), so
# the desktop-host program of the tests stands in for it, with a few icons.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${ORVENDEL_OUT:-$src/out}/x86_64
bash "$src/scripts/build.sh" x86_64 >/dev/null
export WINE_HOME=${WINE_HOME:-/tmp/wine-run-home}
source "$src/scripts/wine-session.sh"

program_dir=$(bash "$src/resources/install/install.sh" "$out" | tail -n1)
example=$(ls "$program_dir"/Examples/*.kve 2>/dev/null | head -n1 || true)
[ -n "$example" ] || { echo "run: no example project was built" >&2; exit 1; }

# The player plays the project named in the registry, as after "Set as
# background" in the editor.
wine reg add 'HKCU\Software\Kelvarin\Tamsique' /v File_path /t REG_SZ /d "$(winepath -w "$example")" /f >/dev/null

wine "$out/tests/desktop_host/desktop_host.exe" --size=1024,768 \
  --item=Documents@20,20 --item=Pictures@20,110 --item=Music@20,200 &
desktop=$!
sleep 2

cd "$program_dir"
wine Brontalu.exe &
player=$!
if [ -n "${SHOW_ON_DISPLAY:-}" ]; then
  wait "$player"
else
  sleep "${RUN_SECONDS:-10}"
  # Direct3D draws through OpenGL straight into the X window, which GDI does
  # not see: the screenshot is taken from the X server.
  shot=$src/out/screenshot.png
  xwd -root -silent -display "$DISPLAY" | xwdtopnm 2>/dev/null | pnmtopng >"$shot"
  kill "$player" 2>/dev/null || true
  echo "screenshot: ${shot#$src/} in the work tree"
fi
kill "$desktop" 2>/dev/null || true
