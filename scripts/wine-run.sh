#!/usr/bin/env bash
# The emulator through which CTest starts each Windows test executable.
exec wine "$@"
