#!/usr/bin/env bash
# Inside the build root: configures and builds one architecture (x86_64 or i686)
# into out/ARCH of the work tree (or $ORVENDEL_OUT/ARCH: parallel builds of one
# tree each take their own folder).
set -euo pipefail
arch=${1:-x86_64}
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${ORVENDEL_OUT:-$src/out}/$arch
if [ ! -f "$out/build.ninja" ]; then
  cmake -S "$src" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-$arch.cmake" >/dev/null
fi
# ORVENDEL_JOBS caps the compile jobs when several trees build on one machine.
cmake --build "$out" -- -k 0 ${ORVENDEL_JOBS:+-j "$ORVENDEL_JOBS"}
