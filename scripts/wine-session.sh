#!/usr/bin/env bash
# Inside the build root: source this to get a private Wine prefix, an X display
# (Xvfb unless SHOW_ON_DISPLAY names a real one; its screen ORVENDEL_SCREEN,
# 1280x1024x24 unless set), the ALSA null device for DirectSound, no debugger
# started for a crashed program, WINE_JOB_RUNNER (scripts/run-in-job.cpp) for
# running a program with everything it starts, and one wineserver kept alive
# until the shell that sourced it exits.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
export HOME=${WINE_HOME:-/tmp/wine-home}
export WINEPREFIX=$HOME/prefix
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Mesa's software rasterizer draws on the calling thread, and keeps no shader
# cache on disk. Its worker threads and its cache's writer otherwise outlive
# every Direct3D device until the process exits; when Wine ends a process, the
# host side must then stop them all within about half a second, or wineserver
# kills it (exit status 137), and a worker still running while the libraries
# are torn down crashes it (139). On a busy machine that happened to one
# Direct3D test program in six, after all of its tests had passed.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
mkdir -p "$HOME" "$WINEPREFIX"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
# The session's own programs, built while the session starts, unless a kept
# home has them already: the one that holds the session's desktop (started
# last, below) and the one that runs a program in a job that ends everything
# it started with it (scripts/run-in-job.cpp).
session_programs="$(dirname "${BASH_SOURCE[0]}")"
session_program_build() {
  local name=$1
  [ "$HOME/$name.exe" -nt "$session_programs/$name.cpp" ] ||
    x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -static -s \
      -o "$HOME/$name.exe" "$session_programs/$name.cpp"
}
session_program_build session-desktop &
session_desktop_build=$!
session_program_build run-in-job &
run_in_job_build=$!

wine_session_end() {
  wineserver -k 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap wine_session_end EXIT

if [ -z "${SHOW_ON_DISPLAY:-}" ]; then
  # Xvfb picks a free display itself: X sockets in the abstract namespace are
  # shared with the host, so a free-looking /tmp/.X11-unix proves nothing.
  Xvfb -displayfd 3 -screen 0 "${ORVENDEL_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$HOME/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$HOME/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$HOME/display")"
else
  export DISPLAY=$SHOW_ON_DISPLAY
fi

wineserver -p
wineboot -i >/dev/null 2>&1

# --- a mapped network drive ---------------------------------------------------
# Y: stands for a mapped network drive: a folder of the session that Wine
# reports as DRIVE_REMOTE, for the tests of files that the user picks there.
# Wine's mount manager reads the drive types (HKLM\Software\Wine\Drives) only
# when the session starts, so the session starts once more.
mkdir -p "$HOME/network-drive"
ln -sfn "$HOME/network-drive" "$WINEPREFIX/dosdevices/y:"
wine reg add 'HKLM\Software\Wine\Drives' /v y: /t REG_SZ /d network /f >/dev/null 2>&1
wineserver -k
wineserver -w
wineserver -p
wineboot >/dev/null 2>&1
# ------------------------------------------------------------------------------
# Wine's Direct3D runs its commands on a thread of its own that a released
# device lets end unwaited. A process that exits while that thread is still
# ending has Wine signal a half-ended thread, whose handler crashes (exit
# status 139 after every test had passed; 3 Direct3D programs in 328 runs).
# Without the thread, Direct3D calls draw on the caller's thread, as Windows'
# own runtime does: 0 in 220 runs.
wine reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0 /f >/dev/null 2>&1
# A program that crashes ends there, with the exception's code, and the line
# "wine: Unhandled ... starting debugger..." on its standard error; Wine's
# automatic debugger would otherwise attach to it and, on a busy machine, hold
# it (and the test that waits for it) until the test's time limit. Wine runs
# the command of the Debugger value without asking when Auto is 1; an empty
# command cannot start.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1
# The virtual display runs no window manager. Windows that Wine leaves to one
# keep their first size on the X side: a maximised editor frame stays at its
# default size (three quarters of the screen) and cuts the window off at the
# right and bottom, preview included. Told not to wait for one, Wine places
# and sizes its windows itself.
if [ -z "${SHOW_ON_DISPLAY:-}" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
fi

# The tests' programs, and the programs of the run command, run through it:
# whatever they start ends when they end (scripts/wine-run.sh).
if wait "$run_in_job_build"; then
  export WINE_JOB_RUNNER=$HOME/run-in-job.exe
else
  unset WINE_JOB_RUNNER
  echo "wine-session: no job runner; what a test starts may outlive it" >&2
fi

# Wine ends the desktop's shell process (explorer) a second after the last
# program on the desktop has ended, and the next program that needs the
# desktop starts a new one, which keeps that program's standard error open
# until the session ends: a test runner that reads the program's output to its
# end then waits for a program that has finished, until its time limit. From
# here on a program of the session's own holds the desktop and its shell,
# started with no output of anyone's. It comes last: restarting the
# wineserver would end it.
rm -f "$HOME/session-desktop"
if wait "$session_desktop_build"; then
  wine "$HOME/session-desktop.exe" </dev/null >"$HOME/session-desktop" 2>/dev/null &
  for _ in $(seq 1200); do [ -s "$HOME/session-desktop" ] && break; sleep 0.1; done
fi
[ -s "$HOME/session-desktop" ] ||
  echo "wine-session: nothing holds the desktop; a program may outlive its end" >&2
