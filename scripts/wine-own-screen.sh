#!/usr/bin/env bash
# Runs a Windows test program in a Wine session of its own whose screen has
# the given size (WIDTHxHEIGHT): a fresh prefix, its own wineserver and its own
# Xvfb. A screen size is a property of the whole Wine session (a Wine virtual
# desktop of another size changes what every desktop of the session reports,
# and keeps it after it closes), so a test that needs another screen must not
# share the session of the tests that run beside it.
#
#   wine-own-screen.sh 1024x768 program.exe [arguments...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
size=$1
shift
unset SHOW_ON_DISPLAY
export ORVENDEL_SCREEN=${size}x24
export WINE_HOME
WINE_HOME=$(mktemp -d "${TMPDIR:-/tmp}/own-screen.XXXXXX")
source "$here/wine-session.sh"
trap 'wine_session_end; rm -rf "$WINE_HOME"' EXIT
status=0
bash "$here/wine-run.sh" "$@" || status=$?
exit "$status"
