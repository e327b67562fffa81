#!/usr/bin/env bash
# Installs a build into a Wine prefix of its own (so that tests running
# beside it keep theirs) and checks what the installer leaves: the program
# folder, the registry values and uninstall.dat where farewell finds it.
#
#   install_test.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$1

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
finish() { wineserver -k 2>/dev/null || true; rm -rf "$scratch"; }
trap finish EXIT
wineboot -i >/dev/null 2>&1

failures=0
fail() { printf 'FAILED: %s\n' "$*"; failures=$((failures + 1)); }

folder=$(bash "$here/install.sh" "$build" | tail -n1)
# Installed for the user, in a folder of the user's.
windows_folder="$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')\Programs\Kelvarin\Tamsique"
[ "$folder" = "$(winepath -u "$windows_folder")" ] || fail "program folder is $folder"
case "$windows_folder" in [Cc]:\\users\\?*\\*) ;; *) fail "program folder $windows_folder is not the user's" ;; esac

for file in Lorvask.dll Lorvask_sound.dll arrow.png uninstall.dat; do
  [ -s "$folder/$file" ] || fail "$file not in the program folder"
done
[ -d "$folder/Examples" ] || fail "no Examples folder"
for example in Aquarium Forest "Matrix Code" Seascape; do
  [ -s "$folder/Examples/$example Example.kve" ] || fail "no $example example in the Examples folder"
done
for program in Orvendel.exe Brontalu.exe zuvex.exe farewell.exe stopper.exe; do
  [ -f "$folder/$program" ] || printf 'note: %s not built, not installed\n' "$program"
done

# What is shipped carries no debug information: no ".debug" section, and no
# long section name left unresolved ("/4"), which is what they become when
# their names do not fit.
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump || true)
if [ -n "$objdump" ]; then
  shipped=0
  while IFS= read -r -d '' file; do
    shipped=$((shipped + 1))
    sections=$("$objdump" -h "$file" | awk '$1 ~ /^[0-9]+$/ { print $2 }')
    if printf '%s\n' "$sections" | grep -q -E '^(\.debug|/)'; then
      fail "$(basename "$file") carries debug sections"
    fi
  done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
  [ "$shipped" -ge 9 ] || fail "only $shipped programs and libraries in the program folder"
else
  fail "no objdump to read the sections with"
fi

value() { wine reg query 'HKCU\Software\Kelvarin\Tamsique' /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }
[ "$(value Directory)" = "$windows_folder" ] || fail "Directory is '$(value Directory)'"
[ "$(value example_dir)" = "$windows_folder\\Examples" ] || fail "example_dir is '$(value example_dir)'"
case "$(value help_url)" in https://*\?*) ;; *) fail "help_url '$(value help_url)' carries no query for '&topic='" ;; esac
case "$(value gallery_url)" in https://*) ;; *) fail "gallery_url is '$(value gallery_url)'" ;; esac

# The sample add-ons lie in the program folder and are registered with their paths.
addons=$(wine reg query 'HKCU\Software\Kelvarin\Addons' 2>/dev/null | tr -d '\r')
for library in addon_001.dll addon_002.dll; do
  [ -s "$folder/$library" ] || fail "$library not in the program folder"
  printf '%s\n' "$addons" | grep -F 'REG_SZ' | grep -qF "$windows_folder\\$library" ||
    fail "$library is not registered as an add-on: $addons"
done

# farewell reads uninstall.dat beside itself, in the program folder (checked
# above); the survey report is made from its text.
report="$(tr -d ' \t\r\n' <"$folder/uninstall.dat")&reason=B5"
case "$report" in https://*\?product=Tamsique\&reason=B5) ;; *) fail "survey report would be '$report'" ;; esac

[ "$failures" -eq 0 ] && echo "install layout: all checks passed"
exit "$failures"
