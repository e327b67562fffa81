#!/usr/bin/env bash
# The emulator through which CTest starts each Windows test executable, and
# through which the build runs its build-time tools.
#
# A test program's verdict is its exit code and also its own report: under
# Wine a Direct3D test process has been seen to end with code 0 after a failed
# test case, when the device teardown at exit goes wrong. So a GoogleTest
# failure line in the output fails the run whatever the exit code says.
#
# In a Wine session (scripts/wine-session.sh) the program runs in a job that
# ends every program it started when it ends, however it ends: when the test
# runner kills this script's processes at a test's time limit, the Windows
# programs that the test started go with it, instead of staying in the session
# for the tests after it.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine ${WINE_JOB_RUNNER:+"$WINE_JOB_RUNNER"} "$@" | tee "$log"
status=${PIPESTATUS[0]}
if grep -q '^\[  FAILED  \]' "$log"; then
  exit 1
fi
exit "$status"
