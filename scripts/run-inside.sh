#!/usr/bin/env bash
# Inside the build root: builds the x86-64 programs and their setup program,
# installs them silently for the user of a Wine prefix kept beside
# the build root (so a second run starts in seconds), and opens the example
# project in the editor, or, with the argument "player", plays it in the
# desktop player. On a virtual display it saves a screenshot once a frame is
# drawn and ends the program.
#
# Wine has no shell desktop (no Progman window with its icon list view), so
# the desktop-host program of the tests stands in for it, with a few icons.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${ORVENDEL_OUT:-$src/out}/x86_64
bash "$src/scripts/build.sh" x86_64 shipped desktop_host wait_window >/dev/null

# One run at a time uses the kept prefix.
export WINE_HOME=${WINE_HOME:-/var/cache/orvendel-wine/run}
mkdir -p "$WINE_HOME"
exec 8>"$WINE_HOME/.lock"
flock 8
source "$src/scripts/wine-session.sh"
source "$src/scripts/player-session.sh" "$out"

# Installed for the user, into the setup program's own default folder, which
# it names in the registry.
wine "$out/TamsiqueSetup.exe" /S
installed=$(wine reg query 'HKCU\Software\Kelvarin\Tamsique' /v Directory 2>/dev/null |
  tr -d '\r' | sed -n 's/^ *Directory *REG_SZ *//p')
[ -n "$installed" ] || { echo "run: the setup program named no program folder" >&2; exit 1; }
program_dir=$(winepath -u "$installed")
example="$program_dir/Examples/Forest Example.kve"
[ -f "$example" ] || example=""
[ -n "$example" ] || { echo "run: the setup program installed no example project" >&2; exit 1; }

# On a real display the program runs until it is closed; otherwise the
# screenshot is taken from the X server once a frame is drawn (Direct3D draws
# through OpenGL straight into the X window, which GDI does not see).
show_or_shoot() {
  local program=$1
  if [ -n "${SHOW_ON_DISPLAY:-}" ]; then
    wait "$program"
    return
  fi
  wait_drawn
  local shot=$src/out/screenshot.png
  xwd -root -silent -display "$DISPLAY" | xwdtopnm 2>/dev/null | pnmtopng >"$shot"
  kill "$program" 2>/dev/null || true
  echo "screenshot: ${shot#$src/} in the work tree"
}

if [ "${1:-}" != player ]; then
  start_editor "$program_dir" "$example"
  show_or_shoot "$editor_pid"
  exit 0
fi

# The player plays the project named in the registry, as after "Set as
# background" in the editor.
wine reg add 'HKCU\Software\Kelvarin\Tamsique' /v File_path /t REG_SZ /d "$(winepath -w "$example")" /f >/dev/null
start_desktop_host
start_player "$program_dir"
show_or_shoot "$player_pid"
kill "$desktop_pid" 2>/dev/null || true
