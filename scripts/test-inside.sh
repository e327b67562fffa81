#!/usr/bin/env bash
# Inside the build root: builds both architectures and runs every test of the
# x86-64 build under Wine.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# ORVENDEL_ARCHS=x86_64 skips the i686 build while iterating.
for arch in ${ORVENDEL_ARCHS:-x86_64 i686}; do bash "$src/scripts/build.sh" "$arch"; done
source "$src/scripts/wine-session.sh"
cd "${ORVENDEL_OUT:-$src/out}/x86_64"
ctest -j "$(nproc)" --output-on-failure "$@"
