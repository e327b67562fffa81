#!/usr/bin/env bash
# Inside the build root: builds the x86-64 programs, installs them into a
# program folder inside a Wine prefix (resources/install/install.sh) and opens
# the example project in the editor, or, with the argument "player", plays it
# in the desktop player; on a virtual display it saves a screenshot and ends
# the program.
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

# Lets the program run: until it ends on a real display, otherwise for a few
# seconds, then takes a screenshot and ends it.
show_or_shoot() {
  local program=$1
  if [ -n "${SHOW_ON_DISPLAY:-}" ]; then
    wait "$program"
  else
    sleep "${RUN_SECONDS:-10}"
    # Direct3D draws through OpenGL straight into the X window, which GDI does
    # not see: the screenshot is taken from the X server.
    shot=$src/out/screenshot.png
    xwd -root -silent -display "$DISPLAY" | xwdtopnm 2>/dev/null | pnmtopng >"$shot"
    kill "$program" 2>/dev/null || true
    echo "screenshot: ${shot#$src/} in the work tree"
  fi
}

if [ "${1:-}" != player ]; then
  cd "$program_dir"
  wine Orvendel.exe "$(winepath -w "$example")" &
  show_or_shoot $!
  exit 0
fi

# The player plays the project named in the registry, as after "Set as
# background" in the editor.
wine reg add 'HKCU\Software\Kelvarin\Tamsique' /v File_path /t REG_SZ /d "$(winepath -w "$example")" /f >/dev/null

wine "$out/tests/desktop_host/desktop_host.exe" --size=1024,768 \
  --item=Documents@20,20 --item=Pictures@20,110 --item=Music@20,200 &
desktop=$!
sleep 2

cd "$program_dir"
wine Brontalu.exe &
show_or_shoot $!
kill "$desktop" 2>/dev/null || true
