#!/usr/bin/env bash
# Inside the build root, in a Wine session (scripts/wine-session.sh): source
# this with the build folder (whose tests/wait_window.exe does the waiting) to
# start the programs of the run command, each only once what it needs is
# there, waiting with a generous limit instead of sleeping a guessed time (on
# a busy machine a program may need half a minute to show its window).
#
#   source player-session.sh BUILD_FOLDER
#
#   start_desktop_host                the desktop-host program (Wine has no shell
#                                     desktop), with a few icons; ready once its
#                                     Progman window shows
#   start_player PROGRAM_FOLDER       the desktop player of that folder; ready
#                                     once its window shows in the desktop host
#   start_editor PROGRAM_FOLDER FILE  the editor with a project; ready once its
#                                     main window shows
#   wait_drawn                        until the screen shows a drawn picture
#
# Each sets its process in desktop_pid, player_pid or editor_pid; a program
# that is not ready within ORVENDEL_READY_SECONDS (120) fails with a message.
# Each program runs in a job of its own (scripts/run-in-job.cpp): ending that
# process ends the program and whatever it started.
ready_seconds=${ORVENDEL_READY_SECONDS:-120}
session_build=${1:?the build folder}

# wait_ready WHAT [--desktop] CLASS
wait_ready() {
  local what=$1; shift
  wine "$session_build/tests/wait_window.exe" "$@" "$ready_seconds" && return 0
  echo "run: $what did not show its window within $ready_seconds s" >&2
  return 1
}

start_desktop_host() {
  wine ${WINE_JOB_RUNNER:+"$WINE_JOB_RUNNER"} "$session_build/tests/desktop_host/desktop_host.exe" --size=1024,768 \
    --item=Documents@20,20 --item=Pictures@20,110 --item=Music@20,200 &
  desktop_pid=$!
  wait_ready "the desktop host" Progman
}

start_player() {
  (cd "$1" && exec wine ${WINE_JOB_RUNNER:+"$WINE_JOB_RUNNER"} "$1/Brontalu.exe") &
  player_pid=$!
  wait_ready "the desktop player" --desktop ZTRManager
}

start_editor() {
  local project
  project=$(winepath -w "$2")
  (cd "$1" && exec wine ${WINE_JOB_RUNNER:+"$WINE_JOB_RUNNER"} "$1/Orvendel.exe" "$project") &
  editor_pid=$!
  wait_ready "the editor" PlemoraWnd_class
}

# A drawn scene has thousands of colours; an empty or black screen a handful.
screen_colours() {
  xwd -root -silent -display "$DISPLAY" | xwdtopnm 2>/dev/null | ppmhist -noheader 2>/dev/null | wc -l
}

# Polls the screen until it shows a drawn scene; the limit is wall-clock time,
# since on a busy machine each look at the screen may itself take seconds.
wait_drawn() {
  local deadline=$((SECONDS + ready_seconds))
  until [ "$(screen_colours)" -ge 2000 ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "run: nothing was drawn on the screen within $ready_seconds s" >&2
      return 1
    fi
    sleep 0.5
  done
}
