#!/usr/bin/env bash
# The run command's screenshot of the editor: the example project opened as
# the run command opens it, in the program folder that the installer lays
# out; once a frame is drawn, the X server's picture of the screen shows the
# maximised editor whole (its status bar reaches the screen's bottom right
# corner), its side panels, and the example's scene drawn in the preview.
#
#   editor_screenshot_test.sh BUILD_FOLDER      (in the test run's Wine session)
set -euo pipefail
build=$1
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$src/scripts/player-session.sh" "$build"
source "$src/tests/run_command/test_support.sh"

work=$(mktemp -d)
end() {
  kill "${editor_pid:-}" 2>/dev/null || true
  rm -rf "$work"
  forget_sample_addons
}
trap end EXIT

program_dir=$work/Tamsique
bash "$src/resources/install/install.sh" "$build" "$program_dir" >/dev/null
start_editor "$program_dir" "$program_dir/Examples/Forest Example.kve"
wait_drawn
shot=$work/screen.ppm

# colours LEFT TOP WIDTH HEIGHT: how many colours that part shows.
colours() {
  pnmcut -left "$1" -top "$2" -width "$3" -height "$4" "$shot" | ppmhist -noheader | wc -l
}
# main_colour LEFT TOP WIDTH HEIGHT: "r g b" of the colour that most of it shows.
main_colour() {
  pnmcut -left "$1" -top "$2" -width "$3" -height "$4" "$shot" | ppmhist -noheader | head -n1 | awk '{print $1, $2, $3}'
}

check() {
  if ! eval "$2"; then
    echo "FAILED: $1" >&2
    failed=1
  fi
}
# One look at the screen; the bars are drawn by the system in its light
# colours, never black.
check_screen() {
  xwd -root -silent -display "$DISPLAY" | xwdtopnm >"$shot" 2>/dev/null
  read -r _ width height < <(head -c 64 "$shot" | tr -s ' \n' ' ' | cut -d' ' -f1-3)
  failed=0
  check "the status bar reaches the bottom right corner" \
    '[ "$(main_colour $((width - 120)) $((height - 12)) 110 8)" != "0 0 0" ]'
  check "the slide list shows at the top left" \
    '[ "$(main_colour 12 110 200 120)" = "255 255 255" ]'
  check "the object list shows at the top right" \
    '[ "$(main_colour $((width - 220)) 110 200 80)" = "255 255 255" ]'
  check "the preview in the middle shows the scene" \
    '[ "$(colours $((width / 2 - 150)) $((height / 2 - 100)) 300 200)" -ge 500 ]'
  return "$failed"
}
# The preview can draw before the maximised frame has laid out and painted its
# bars and panels on a busy machine: the screen is looked at again until it
# shows them all or the same limit as the editor's start has passed, and the
# last look's failures are reported.
deadline=$((SECONDS + ready_seconds))
until check_screen 2>"$work/failures" || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.5; done
cat "$work/failures" >&2
[ "$failed" = 0 ] || exit 1
echo "the editor shows whole with its panels and the scene"
