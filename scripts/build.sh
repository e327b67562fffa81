#!/usr/bin/env bash
# Inside the build root: configures and builds one architecture (x86_64 or i686)
# into out/ARCH of the work tree (or $ORVENDEL_OUT/ARCH: parallel builds of one
# tree each take their own folder). Further arguments name the targets to build
# (all of them when none is named). Compiles go through ccache when it is there.
#
#   build.sh [ARCH [TARGET...]]
set -euo pipefail
arch=${1:-x86_64}
shift || true
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${ORVENDEL_OUT:-$src/out}/$arch
if [ ! -f "$out/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null &&
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$src" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-$arch.cmake" \
    "${launcher[@]}" >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
# ORVENDEL_JOBS caps the compile jobs when several trees build on one machine.
cmake --build "$out" "${targets[@]}" -- -k 0 ${ORVENDEL_JOBS:+-j "$ORVENDEL_JOBS"}
