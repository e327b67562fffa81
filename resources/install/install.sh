#!/usr/bin/env bash
# What the product's installer puts in place: the programs (without debug
# information), the resource libraries and the examples in a program folder,
# the registry values under HKCU\Software\Kelvarin\Tamsique\, the sample
# add-on libraries registered under HKCU\Software\Kelvarin\Addons, and
# uninstall.dat for the uninstall survey.
#
#   install.sh BUILD_FOLDER [PROGRAM_FOLDER]
#       lays the program folder out in the current Wine prefix and writes the
#       registry values there. PROGRAM_FOLDER defaults to the setup program's
#       own default, the user's "%LOCALAPPDATA%\Programs\Kelvarin\Tamsique"
#       of $WINEPREFIX. Run it inside a Wine session
#       (scripts/wine-session.sh). Prints the program folder (a Unix path) on
#       its last line.
#   install.sh --stage BUILD_FOLDER STAGE_FOLDER
#       no Wine needed: lays the program folder out in STAGE_FOLDER/files and
#       writes the registry values, for the setup program (Tamsique.nsi), as
#       NSIS instructions: STAGE_FOLDER/registry.nsh writes them ($INSTDIR
#       standing for the program folder), STAGE_FOLDER/unregistry.nsh removes
#       them, STAGE_FOLDER/unfiles.nsh removes the files.
#
# BUILD_FOLDER is one architecture's build (out/x86_64). Programs that are not
# built yet are reported and left out; the resource libraries must be there.
#
# Whatever the installer puts in place is written here, once, through
# copy_file and set_value: the setup program installs exactly this.
set -euo pipefail

stage=
if [ "${1:-}" = --stage ]; then
  stage=${3:?usage: install.sh --stage BUILD_FOLDER STAGE_FOLDER}
  build=$2
  rm -rf "$stage"
  program_dir=$stage/files
else
  build=${1:?usage: install.sh BUILD_FOLDER [PROGRAM_FOLDER]}
  : "${WINEPREFIX:?run inside a Wine session}"
  if [ -n "${2:-}" ]; then
    program_dir=$2
  else
    # The product is installed per user, as the setup program does it.
    local_data=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
    program_dir=$(winepath -u "$local_data")/Programs/Kelvarin/Tamsique
  fi
fi

product=Tamsique
product_key='HKCU\Software\Kelvarin\Tamsique'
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
# The sample add-ons, beside the programs: each registered by the name the
# editor lists it under ("Дополнения") with the path of its library.
addons_key='HKCU\Software\Kelvarin\Addons'
addons=(
  'resources/libraries/addon_001.dll|Pond and night'
  'resources/libraries/addon_002.dll|Summer evening'
)

warn() { printf 'install: %s\n' "$*" >&2; }

# copy_file SOURCE [FOLDER]: SOURCE into the program folder (or its FOLDER).
# A program or library is taken as shipped: the copy without debug
# information (cmake/Shipping.cmake) when the build made one.
copy_file() {
  local source=$1 folder=${2:+/$2}
  local shipped
  shipped=$build/shipped/$(basename "$source")
  [ -f "$shipped" ] && source=$shipped
  mkdir -p "$program_dir$folder"
  cp "$source" "$program_dir$folder/"
}

# The Windows path of a file in the program folder (or of the folder).
program_path() {
  local folder
  if [ -n "$stage" ]; then folder='$INSTDIR'; else folder=$(winepath -w "$program_dir"); fi
  printf '%s%s' "$folder" "${1:+\\$1}"
}

# NSIS reads "$" and the double quote as its own.
nsis_text() {
  local text=${1//\$/\$\$}
  text=${text//\$\$INSTDIR/\$INSTDIR}
  printf '%s' "${text//\"/\$\\\"}"
}

# set_value KEY NAME TEXT: a REG_SZ value under KEY (HKCU\...).
set_value() {
  local key=$1 name=$2 text=$3
  if [ -z "$stage" ]; then
    wine reg add "$key" /v "$name" /t REG_SZ /d "$text" /f >/dev/null
    return
  fi
  local subkey=${key#HKCU\\}
  printf 'WriteRegStr HKCU "%s" "%s" "%s"\n' "$subkey" "$(nsis_text "$name")" "$(nsis_text "$text")" \
    >>"$stage/registry.nsh"
  printf 'DeleteRegValue HKCU "%s" "%s"\n' "$subkey" "$(nsis_text "$name")" >>"$stage/unregistry.nsh"
  grep -qxF "DeleteRegKey /ifempty HKCU \"$subkey\"" "$stage/unkeys.nsh" 2>/dev/null ||
    printf 'DeleteRegKey /ifempty HKCU "%s"\n' "$subkey" >>"$stage/unkeys.nsh"
}

copy_programs() {
  local file
  for file in "${programs[@]}"; do
    if [ -f "$build/$file" ]; then copy_file "$build/$file"; else warn "not built, left out: $file"; fi
  done
  for file in "${libraries[@]}"; do
    [ -f "$build/$file" ] || { warn "missing: $file"; exit 1; }
    copy_file "$build/$file"
  done
  # The editor's direction control draws this arrow from the program folder.
  copy_file "$build/resources/libraries/assets/install/arrow.png"
}

copy_and_register_addons() {
  local addon file name
  for addon in "${addons[@]}"; do
    file=${addon%%|*} name=${addon#*|}
    [ -f "$build/$file" ] || { warn "missing: $file"; exit 1; }
    copy_file "$build/$file"
    set_value "$addons_key" "$name" "$(program_path "$(basename "$file")")"
  done
}

copy_examples() {
  local example
  for example in "$build"/resources/*.kve "$build"/resources/examples/*.kve; do
    [ -f "$example" ] && copy_file "$example" Examples
  done
  return 0
}

write_registry() {
  set_value "$product_key" Directory "$(program_path)"
  set_value "$product_key" example_dir "$(program_path Examples)"
  # The editor appends "&topic=..." to the help address: it carries a query.
  set_value "$product_key" help_url "$site/help?product=$product"
  set_value "$product_key" gallery_url "$site/gallery?product=$product"
}

# farewell reads the survey address from uninstall.dat beside itself and
# appends "&reason=<code>".
write_uninstall_data() {
  mkdir -p "$program_dir"
  printf '%s\r\n' "$site/uninstall?product=$product" >"$program_dir/uninstall.dat"
}

# The setup program's uninstaller removes exactly the files laid out here,
# then the folders they made, deepest first.
write_file_removal() {
  local path
  (cd "$program_dir" && find . -type f | sort) | while read -r path; do
    path=${path#./}
    printf 'Delete "$INSTDIR\\%s"\n' "$(nsis_text "${path//\//\\}")"
  done >"$stage/unfiles.nsh"
  (cd "$program_dir" && find . -mindepth 1 -type d | sort -r) | while read -r path; do
    path=${path#./}
    printf 'RMDir "$INSTDIR\\%s"\n' "$(nsis_text "${path//\//\\}")"
  done >>"$stage/unfiles.nsh"
}

mkdir -p "$program_dir"
[ -z "$stage" ] || : >"$stage/registry.nsh"
copy_programs
copy_examples
write_registry
copy_and_register_addons
write_uninstall_data
if [ -n "$stage" ]; then
  # Values first, then their keys once empty.
  cat "$stage/unkeys.nsh" >>"$stage/unregistry.nsh"
  rm -f "$stage/unkeys.nsh"
  write_file_removal
fi
printf '%s\n' "$program_dir"
