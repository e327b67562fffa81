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
# A test runner that stops this script at a time limit kills it and the
# processes it started, but not the session's wineserver, which was told to
# persist, nor Wine's services that it keeps: a watcher outside this script's
# processes ends the session and removes its home once this script has gone,
# however it ended.
( setsid bash -c 'tail --pid="$1" -f /dev/null; WINEPREFIX="$2/prefix" wineserver -k; rm -rf "$2"' \
    own-screen-watch $$ "$WINE_HOME" </dev/null >/dev/null 2>&1 & )
status=0
bash "$here/wine-run.sh" "$@" || status=$?
exit "$status"
