#!/usr/bin/env bash
# The run command's start of the desktop host and the desktop player, on a
# machine made busy by as many spinning processes as it has cores: each
# program starts only once the one before it is ready, and the player finds
# its desktop (its window shows in the desktop host, instead of "Where is
# desktop?").
#
#   player_readiness_test.sh BUILD_FOLDER      (in the test run's Wine session)
set -euo pipefail
build=$1
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$src/scripts/player-session.sh" "$build"
source "$src/tests/run_command/test_support.sh"

work=$(mktemp -d)
load=()
end() {
  kill "${player_pid:-}" "${desktop_pid:-}" "${load[@]}" 2>/dev/null || true
  rm -rf "$work"
  local value
  for value in File_path 'Show dialog'; do
    wine reg delete 'HKCU\Software\Kelvarin\Tamsique' /v "$value" /f >/dev/null 2>&1 || true
  done
  forget_sample_addons
}
trap end EXIT

program_dir=$work/Tamsique
bash "$src/resources/install/install.sh" "$build" "$program_dir" >/dev/null
example=$(ls "$program_dir"/Examples/*.kve | head -n1)
wine reg add 'HKCU\Software\Kelvarin\Tamsique' /v File_path /t REG_SZ /d "$(winepath -w "$example")" /f >/dev/null
wine reg add 'HKCU\Software\Kelvarin\Tamsique' /v 'Show dialog' /t REG_DWORD /d 0 /f >/dev/null

for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  load+=($!)
done

start_desktop_host
start_player "$program_dir"
echo "the player found its desktop under load"
