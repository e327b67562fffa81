#!/usr/bin/env bash
# Lays the built programs and resource libraries out in a program folder
# inside the current Wine prefix and writes what the product's installer
# writes: the registry values under HKCU\Software\Kelvarin\Tamsique\ and
# uninstall.dat for the uninstall survey.
#
#   install.sh BUILD_FOLDER [PROGRAM_FOLDER]
#
# BUILD_FOLDER is one architecture's build (out/x86_64); PROGRAM_FOLDER
# defaults to "C:\Program Files\Kelvarin\Tamsique" of $WINEPREFIX. Run it
# inside a Wine session (scripts/wine-session.sh). Prints the program folder
# (a Unix path) on its last line. Programs that are not built yet are
# reported and left out; the resource libraries must be there.
set -euo pipefail

build=${1:?usage: install.sh BUILD_FOLDER [PROGRAM_FOLDER]}
: "${WINEPREFIX:?run inside a Wine session}"
program_dir=${2:-$WINEPREFIX/drive_c/Program Files/Kelvarin/Tamsique}

product=Tamsique
registry_key='HKCU\Software\Kelvarin\Tamsique'
site='https://www.kelvarin.example'

programs=(
  editor/shell/Orvendel.exe
  players/desktop/Brontalu.exe
  players/standalone/zuvex.exe
  tools/farewell.exe
  tools/stopper.exe
)
libraries=(
  resources/libraries/Lorvask.dll
  resources/libraries/Lorvask_sound.dll
)

warn() { printf 'install: %s\n' "$*" >&2; }

copy_programs() {
  local file
  for file in "${programs[@]}"; do
    if [ -f "$build/$file" ]; then cp "$build/$file" "$program_dir/"; else warn "not built, left out: $file"; fi
  done
  for file in "${libraries[@]}"; do
    [ -f "$build/$file" ] || { warn "missing: $file"; exit 1; }
    cp "$build/$file" "$program_dir/"
  done
  # The editor's direction control draws this arrow from the program folder.
  cp "$build/resources/libraries/assets/install/arrow.png" "$program_dir/"
}

copy_examples() {
  mkdir -p "$program_dir/Examples"
  local example
  for example in "$build"/resources/*.kve "$build"/resources/examples/*.kve; do
    [ -f "$example" ] && cp "$example" "$program_dir/Examples/"
  done
  return 0
}

set_value() {
  wine reg add "$registry_key" /v "$1" /t REG_SZ /d "$2" /f >/dev/null
}

write_registry() {
  local folder
  folder=$(winepath -w "$program_dir")
  set_value Directory "$folder"
  set_value example_dir "$folder\\Examples"
  # The editor appends "&topic=..." to the help address: it carries a query.
  set_value help_url "$site/help?product=$product"
  set_value gallery_url "$site/gallery?product=$product"
}

# farewell reads the survey address from uninstall.dat, joins its
# characters without whitespace and appends "&reason=<code>". It finds the
# file by replacing the last 17 characters of its own path with
# "uninstall.dat", which for "farewell.exe" is not beside it: the file goes
# beside farewell, where the product keeps it, and where farewell looks.
write_uninstall_data() {
  local text="$site/uninstall?product=$product"
  printf '%s\r\n' "$text" >"$program_dir/uninstall.dat"
  local farewell sought
  farewell=$(winepath -w "$program_dir/farewell.exe")
  sought=$(winepath -u "${farewell:0:${#farewell}-17}uninstall.dat")
  [ "$sought" -ef "$program_dir/uninstall.dat" ] || printf '%s\r\n' "$text" >"$sought"
}

mkdir -p "$program_dir"
copy_programs
copy_examples
write_registry
write_uninstall_data
printf '%s\n' "$program_dir"
