#!/usr/bin/env bash
# The emulator through which CTest starts each Windows test executable, and
# through which the build runs its build-time tools.
#
# A test program's verdict is its exit code and also its own report: under
# Wine a Direct3D test process has been seen to end with code 0 after a failed
# test case, when the device teardown at exit goes wrong. So a GoogleTest
# failure line in the output fails the run whatever the exit code says.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$@" | tee "$log"
status=${PIPESTATUS[0]}
if grep -q '^\[  FAILED  \]' "$log"; then
  exit 1
fi
exit "$status"
